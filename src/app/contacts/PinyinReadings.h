#pragma once

#include <QStringView>

namespace app {

// Every Mandarin reading of a character that has more than one, upper case and toneless,
// separated by spaces ("CENG ZENG" for 曾); empty for a character with one reading or none.
QStringView pinyinReadings(char32_t code);

} // namespace app
