#pragma once
// Source addresses carry credentials; every text that reaches a log goes through here first.

#include <QString>

// Blanks the user:password part of "scheme://user:password@host" (whatever the password holds), of a
// bare "user:password@host", the value of "authbasic=" and of "password=" items, wherever they appear in the text.
QString RedactCredentials(const QString& text);
