#pragma once

#include "BlockDialogModel.h"

#include <QDialog>
#include <QHash>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class TObj_Ult_PrtParaManage;

// One block dialog, built from its description: on show it reads the
// parameter block and spreads it over its controls; Set checks the edits,
// writes the controls back into the block as read, sends the whole block and
// says how it went; a failed read shows its box and closes 100 ms later.
// While the printer works the window keeps painting, and Set and Close wait.
class BlockParamDialog : public QDialog {
public:
    BlockParamDialog(const BlockDialogDescription &description, QWidget *parent);
    ~BlockParamDialog() override;

    const BlockDialogModel &Model() const { return model_; }
    // Whether a read or write is under way.
    bool Busy() const { return busy_; }
    // Closes the dialog, unless the printer is being read or written.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct EditRule {
        KeyFilter filter = KeyFilter::None;
        int maxLength = 0;
        bool narrow = false; // as wide as its digits
        QString accepted;    // the text before the user's last change
    };
    // A row of the stacked form: its widget and the group it shows.
    struct StackedRow {
        QWidget *widget;
        const FormGroup *group; // nullptr for the buttons
    };

    void build();
    void buildColumns(QVBoxLayout *top);
    void buildStackedRows(QVBoxLayout *top);
    QWidget *buildButtons(QWidget *parent);
    QWidget *buildGroup(const FormGroup &group, QWidget *parent);
    void addRow(QGridLayout *grid, int row, const FormRow &formRow, QWidget *parent);
    QComboBox *addCombo(const char *name, QWidget *parent);
    QLineEdit *addEdit(const QString &name, QWidget *parent);

    void InitLanguage();
    void FormShow();
    void SplitSetting(const QByteArray &block);
    void btnSetClick();
    void listChanged(const QString &list);
    void LayoutParameterRows();
    bool rowShown(const FormGroup &group) const;
    void CheckValue(const QString &edit);
    void userEdited(QLineEdit *edit);

    void pushItems();
    void pushValues();
    void applyStates();
    void pullValues();
    void setBusy(bool busy);

    BlockDialogModel model_;
    QHash<QString, QComboBox *> combos_;
    QHash<QString, QLineEdit *> edits_;
    QHash<QString, QButtonGroup *> radios_;
    QHash<QString, QCheckBox *> checks_;
    QHash<QLineEdit *, EditRule> editRules_;
    QPushButton *btnSet_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    QTimer *timer1_ = nullptr;
    QWidget *pnlA_ = nullptr;                // the stacked form's rows
    TObj_Ult_PrtParaManage *rows_ = nullptr; // and their manager
    std::vector<StackedRow> stackedRows_;
    QList<QLabel *> rowLabels_; // the stacked rows' first labels, aligned
    bool shown_ = false;
    bool busy_ = false;
};

// The dialog of a registered block-dialog class; nullptr for another id.
QDialog *MakeBlockParamDialog(DialogId id, QWidget *parent);
