// A date field under the mask "99/99/9999": a digit or a blank in each of the eight digit
// places, the two "/" fixed. texto() is the field's text as the program reads it, blanks
// included, so an empty field reads "  /  /    " (Datas::mascaraVazia).
//
// saiu() is emitted when the focus leaves the field for another control of the window (not
// when the window merely loses activation or a popup opens).
#pragma once

#include <QLineEdit>

class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget *pai = nullptr);

    QString texto() const { return displayText(); }
    void definirTexto(const QString &texto) { setText(texto); }

Q_SIGNALS:
    void saiu();

protected:
    void focusOutEvent(QFocusEvent *evento) override;
};
