/*
 * Gives the marked classes default symbol visibility so the shared library exports them.
 */
#pragma once

#define CTESSIN_EXPORT __attribute__((visibility("default")))
