#include "Caixas.h"

#include "Programa.h"

#include <QMessageBox>

namespace {

void mostrar(QWidget *pai, QMessageBox::Icon icone, const QString &titulo, const QString &texto,
             const QString &complemento = {})
{
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    caixa.setTextFormat(Qt::PlainText);
    if (!complemento.isEmpty())
        caixa.setInformativeText(complemento);
    caixa.exec();
}

class CaixasModais final : public Caixas {
public:
    void informacao(QWidget *pai, const QString &texto, const QString &complemento) override
    {
        mostrar(pai, QMessageBox::Information, QStringLiteral("Informação"), texto, complemento);
    }
    void simples(QWidget *pai, const QString &texto) override
    {
        mostrar(pai, QMessageBox::NoIcon, nomeDoPrograma, texto);
    }
    void erro(QWidget *pai, const QString &texto) override
    {
        mostrar(pai, QMessageBox::Critical, nomeDoPrograma, texto);
    }
};

} // namespace

std::unique_ptr<Caixas> caixasModais()
{
    return std::make_unique<CaixasModais>();
}
