/*
 * Gives the store's exported class default symbol visibility in the shared library.
 */
#pragma once

#define SETTORA_EXPORT __attribute__((visibility("default")))
