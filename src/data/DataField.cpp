/*
 * Reads today's day through DateTime::Now, so a replaced time source applies here too.
 */
#include "data/DataField.h"

#include "data/DateTime.h"

int32_t DataField::TodayDayOfMonth() {
    return Ombrix::Helper::DateTime::Now().Day();
}
