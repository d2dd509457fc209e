#pragma once

#include <QString>

namespace app {

// The two modes of a workflow form screen: filling in a new form, or showing a listed one.
enum class FormType { create, detail };

// How the pagers and the lists hand a form screen its inputs. The screen is made by name from
// the main storyboard, so the opener does not know its class: it casts the new screen to these
// interfaces and calls the setters before pushing it, and the screen reads its inputs before
// its view loads. A screen that takes no kind choice ignores setFormmain.
class FormScreen {
public:
    virtual ~FormScreen() = default;
    virtual void setFormType(FormType type) = 0;
    // The kind chosen in the pager's "填单" sheet ("0", "1", ...).
    virtual void setFormmain(const QString& formmain) = 0;
};

// A form screen that shows a listed record of its kind in detail mode.
template <class Record>
class FormDetailScreen {
public:
    virtual ~FormDetailScreen() = default;
    virtual void setDetailRecord(const Record& record) = 0;
};

} // namespace app
