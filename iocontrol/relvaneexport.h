/*
 * Exports Relvane from the shared library with default symbol visibility.
 */
#pragma once

#define RELVANE_EXPORT __attribute__((visibility("default")))
