#pragma once

#include <QWidget>

#include <memory>

// The window the program shows until its main window is built into it.
std::unique_ptr<QWidget> CreatePlaceholderWindow();
