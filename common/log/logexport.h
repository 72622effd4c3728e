#pragma once

#define KESTO_LOG_EXPORT __attribute__((visibility("default")))
