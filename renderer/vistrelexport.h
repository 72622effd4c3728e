/*
 * Defines the export macro for the renderer's shared classes.
 */
#pragma once

#define VISTREL_EXPORT __attribute__((visibility("default")))
