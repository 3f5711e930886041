#pragma once

#include "TextVarParamDialog.h"

// The Quv series' parameter dialog: on show it reads every setting as a
// printer variable; Set writes them back and restarts the printer.
class T_frmParaSet_Quv : public TextVarParamDialog {
public:
    explicit T_frmParaSet_Quv(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *buildPageA();
    QWidget *buildPageB();
    void FormShow();
    void btnSetClick();

    bool shown_ = false;
};
