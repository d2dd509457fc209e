#pragma once

#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <variant>

namespace app {

// The pieces the equipment form and the review screen share.

inline const QString kNoPhoneNumberMessage = QStringLiteral("未检测到电话号码,无法拨号");

// The number to call for a remark "name-unit-number": the third of exactly three "-" parts as a
// "tel://" address. Another count of parts has no number; a number that makes no address gives
// an empty address (the tap then does nothing).
struct NoPhoneNumber {};
std::variant<NoPhoneNumber, QUrl> telephoneAddress(const QString& remark);

// The company and form-name headings of the kit, the company's without a bottom line, the
// form name's with one across the whole width.
void lineHeadings(LabelTitleRow& company, LabelTitleRow& formName);
// A fixed "title  value" row without highlight; `bottomLine` draws the full-width line.
std::shared_ptr<LabelRow> powerLabelRow(const QString& title, const QString& value, bool bottomLine = true);

} // namespace app
