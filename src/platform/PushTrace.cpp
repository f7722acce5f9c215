/*
 * Defines the push logging category, with debug messages off by default.
 */
#include "platform/PushTrace.h"

Q_LOGGING_CATEGORY(pushTrace, "allodra.push", QtInfoMsg)
