#include "clock/Zeitquelle.h"

#include "platform/Clock.h"

SystemZeitquelle::SystemZeitquelle() { seitStart_.start(); }

qint64 SystemZeitquelle::MonotonMs() { return seitStart_.elapsed(); }

QTime SystemZeitquelle::Uhrzeit() { return Clock::instance().Time(); }
