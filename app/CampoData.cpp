#include "CampoData.h"

#include <QFocusEvent>

CampoData::CampoData(QWidget *pai) : QLineEdit(pai)
{
    // The blank after ";" is what an unfilled digit place shows and reads as.
    setInputMask(QStringLiteral("99/99/9999; "));
}

void CampoData::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    const Qt::FocusReason motivo = evento->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
        Q_EMIT saiu();
}
