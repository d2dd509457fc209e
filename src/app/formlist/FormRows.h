#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace app {

class ButtonFooter;
class LabelRow;
class LabelTitleRow;

// The rows every workflow form screen draws the same way.
namespace formrows {

// A centred bold blue heading (the company name at 22 points, the form name at 20).
std::shared_ptr<LabelTitleRow> heading(double pointSize, const QString& title = {});
// A caption with its value and a full-width bottom line. A row that opens a picker shows the
// disclosure indicator while `picks()` holds (a form in create mode); any other row does not
// highlight when tapped.
std::shared_ptr<LabelRow> value(const QString& title, std::function<bool()> picks = {});
// A footer with one blue action button of the given title on the page background.
std::shared_ptr<ButtonFooter> actionFooter(const QString& title, std::function<void()> action);
} // namespace formrows

} // namespace app
