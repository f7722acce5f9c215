#include "views/home/HomeStartupContent.h"

void HomeStartupContent::request(const QString &, const QString &) {}
