#include "app/formmakers/LimitedTextArea.h"

#include "app/core/Toasts.h"
#include "platform/ui/TextUtils.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace app {

TextAreaEdit TextAreaEdit::decide(const QString& current, ui::TextRange range, const QString& replacement,
                                  bool composing, int limit)
{
    if (composing)
        return {};
    if (replacement == QLatin1String("\n"))
        return {Kind::endEditing, {}};
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, current.size());
    const qsizetype length = std::clamp<qsizetype>(range.length, 0, current.size() - location);
    QString next = current;
    next.replace(location, length, replacement);
    if (ui::text::graphemeCount(next) <= limit)
        return {};
    return {Kind::replace, ui::text::prefixGraphemes(current + replacement, limit)};
}

QString TextAreaEdit::counterText(const QString& text, int limit)
{
    return QStringLiteral("%1/%2").arg(ui::text::graphemeCount(text)).arg(limit);
}

void showTextAreaLimitToast(ui::ViewController* screen, const QString& message)
{
    if (screen)
        showToast(screen, message.isEmpty() ? QStringLiteral("已到字数限制") : message);
}

} // namespace app
