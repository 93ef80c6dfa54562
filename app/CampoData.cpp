#include "CampoData.h"

#include <QFocusEvent>

CampoData::CampoData(QWidget *pai) : QLineEdit(pai)
{
    // "0" takes a digit or a typed blank ("9" would insist on a digit); the blank after ";"
    // is what an unfilled digit place shows and reads as.
    setInputMask(QStringLiteral("00/00/0000; "));
}

void CampoData::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    const Qt::FocusReason motivo = evento->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
        Q_EMIT saiu();
}
