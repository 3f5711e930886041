#pragma once

#include "TextVarModel.h"
#include "TextVarRows.h"

#include <QDialog>
#include <QHash>

#include <span>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// A caption: the control and the key of its text (a common text, a global
// text or a key of the language file, tried in that order).
struct TextVarCaption {
    const char *control;
    const char *key;
};

// Gives an edit its rule: a validator that takes typed and pasted text only
// when every character passes the key filter, the maximum length and a width
// for it.
void ApplyEditRule(QLineEdit *edit, const TextVarEdit &rule);

// What the two text-variable dialogs share: their controls bound to a
// TextVarModel (items, values, hidden and greyed-out controls), the key
// filters of the edits (typing and pasting), captions, and the busy state
// in which Set, Close and every other exchange wait.
class TextVarParamDialog : public QDialog {
public:
    const TextVarModel &Model() const { return model_; }
    // Whether the printer is being read or written.
    bool Busy() const { return busy_; }
    // Whether the read that follows the show has ended (done or not).
    bool ReadEnded() const { return readEnded_; }
    // Closes the dialog, unless the printer is being read or written.
    void reject() override;
    ~TextVarParamDialog() override;

protected:
    TextVarParamDialog(const char *className, const TextVarRules &rules, QWidget *parent);

    // Building blocks; each control gets its name as objectName.
    QLabel *addLabel(const QString &name, QWidget *parent);
    QComboBox *addCombo(const QString &name, QWidget *parent);
    QLineEdit *addEdit(const QString &name, QWidget *parent); // its rule from the model's edits
    QGroupBox *addRadioGroup(const QString &name, QWidget *parent);
    QPushButton *addButton(const QString &name, QWidget *parent);
    // A row of numbered edits prefix1 ... prefixN with the separator between them.
    QWidget *addPartsRow(const QString &prefix, int count, const QString &separator, QWidget *parent);
    // A column of a page: a widget of its own, so a change of size inside it
    // reaches the page's layout.
    static QVBoxLayout *addColumn(QHBoxLayout *columns, QWidget *page);
    // The form's top: a layout of fixed size with the page control pagecA.
    QTabWidget *startForm(QVBoxLayout *&top);
    // The groups and rows both dialogs have.
    QGroupBox *addBluetoothGroup(QWidget *parent);  // name and PIN
    QGroupBox *addEthernetGroup(QWidget *parent);   // DHCP and the three addresses
    QGroupBox *addSerialGroup(const QString &name, QWidget *parent);
    QGroupBox *addLanguageGroup(QWidget *parent);   // the code page
    void addRadioGroups(QVBoxLayout *column, QWidget *page);
    QGridLayout *addOtherRows(QGroupBox *other);    // tear-off and the printing lists
    QLineEdit *addNote(const QString &name, QWidget *parent); // read-only
    // label | control | trailing on one row of the grid.
    static void placeRow(QGridLayout *grid, QWidget *label, QWidget *control, QWidget *trailing = nullptr);

    // The captions, then the texts the set-up computed (TextVarModel::fixedTexts).
    void applyCaptions(std::span<const TextVarCaption> captions);
    // A label, group, button or page (its tab) of that name; "" is the window.
    void setCaption(const QString &control, const QString &text);
    void pushItems();
    void pushValues();
    void pullValues();
    void applyStates();
    // Once the read ended: the controls show what it gave, and the model
    // remembers them as shown (what Set gives back while nobody changes them).
    void showReadValues();
    void setBusy(bool busy);
    // Hides a control, or the tab of a page.
    static void hideControl(QWidget *control);

    // The handlers the controls share.
    void cmbDHCPChange();
    void cmbJudgePaperModeChange();
    void cmbProtocolChange();
    void cmbReleasePaperChange();
    void CheckValue(const QString &edit);
    // Set's checks before anything is opened: the PIN length with Bluetooth
    // (unless the PIN is kept as read) and whole numbers in the number edits;
    // a box tells what is wrong. An address with a blank octet is no reason
    // to stop: the write leaves that address out.
    bool readyToSet();
    bool editsHoldNumbers();

    TextVarModel model_;
    const TextVarRules &rules_;
    TextVarExchange exchange_;
    QPushButton *btnSet_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    // Buttons that start an exchange of their own, greyed out while busy.
    QList<QPushButton *> exchangeButtons_;

private:
    QHash<QString, QComboBox *> combos_;
    QHash<QString, QLineEdit *> edits_;
    QHash<QString, QButtonGroup *> radios_;
    bool busy_ = false;

protected:
    bool readEnded_ = false;
};
