#pragma once
// Reading a setting whose default belongs in the file: an operator opening the file finds every
// key the program reads, with the value in force.

#include <QString>

#include "settora.h"

// The stored value, or the default, which is then written so the file shows it.
template <typename T>
T ReadSettingWritingDefault(CSettora& store, const QString& key, T defaultValue)
{
    if (!store.KeyExists(key)) {
        store.SetValue(key, defaultValue);
        return defaultValue;
    }
    T value = defaultValue;
    store.GetValue(key, &value, defaultValue);
    return value;
}
