/*
 * A validator rewrites the edit's text in capitals, in place, and accepts it, so no separate
 * signal handler has to correct the text after each change.
 */
#include "CampoMaiusculo.h"

#include <QValidator>

namespace {

// Accepts every text, in capitals.
class ValidadorMaiusculas final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

CampoMaiusculo::CampoMaiusculo(int tamanhoMaximo, QWidget *pai) : QLineEdit(pai)
{
    setMaxLength(tamanhoMaximo);
    setValidator(new ValidadorMaiusculas(this));
}
