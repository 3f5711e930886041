#pragma once

#include "DialogControls.h"
#include "FileManagerLogic.h"
#include "MessageBoxSeam.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <functional>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// Controls and small pieces the file and font managers share.
namespace TransferWidgets {

// A combo as wide as its items.
QComboBox *MakeCombo(QWidget *parent, const char *name);
// An edit that takes digits only (what the keys let through), at most maxDigits.
QLineEdit *MakeDigitsEdit(QWidget *parent, const char *name, const QString &text, int maxDigits);
// A two-column list of stored files, one row selected at a time.
QTreeWidget *MakeListView(QWidget *parent, const char *name);
// Replaces the list's rows.
void FillRows(QTreeWidget *list, const QList<StoredFileRow> &rows);
// An open-dialog filter "patterns|patterns" in Qt's form.
QString QtFilter(const char *filter);
// A box under the warning title (a refused transfer, a missing selection).
void ShowWarningTitled(BoxKind kind, const QString &text);

// A caption applied by key: the control's name and the language key.
struct CaptionRow {
    const char *Control;
    const char *Key;
};
// Sets each row's language text on the form's label or button of that name.
void ApplyCaptions(QWidget *form, std::span<const CaptionRow> rows);
// The keys of the rows, then the further keys.
QStringList CaptionKeys(std::span<const CaptionRow> rows, std::span<const char *const> furtherKeys);
// Shows or hides the controls.
void SetVisible(std::initializer_list<QWidget *> controls, bool visible);

// Sets busy for the life of one action.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : set_(std::move(set)) { set_(true); }
    ~BusyScope() { set_(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    std::function<void(bool)> set_;
};

} // namespace TransferWidgets
