#pragma once

// Qt's own messages and the qDebug lines of the libraries go into the program log at their level
// instead of standard error; critical and fatal ones, real errors, reach standard error as well.
void RouteQtMessagesToLog();
