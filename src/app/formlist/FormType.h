#pragma once

#include <QMetaType>

namespace app {

// The two modes of a workflow form screen: filling in a new form, or showing a listed one.
enum class FormType { create, detail };

// How the pagers and the lists hand a form screen its inputs. The screen is made by name from
// the main storyboard, so the opener does not need its class: it sets these properties on the
// new screen before pushing it, and the screen reads them (or declares them as Q_PROPERTYs)
// before its view loads.
inline constexpr char kFormTypeProperty[] = "formType";  // QVariant::fromValue(FormType)
inline constexpr char kFormmainProperty[] = "formmain";  // QString, the kind chosen in the sheet
// The listed record itself goes under the property the kind names (the leave screen's is
// "qingjiadetailmodel"), as QVariant::fromValue(record).

} // namespace app

Q_DECLARE_METATYPE(app::FormType)
