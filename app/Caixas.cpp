#include "Caixas.h"

#include "Programa.h"

#include <QMessageBox>

namespace {

void mostrar(QWidget *pai, QMessageBox::Icon icone, const QString &titulo, const QString &texto,
             const QString &detalhes = {})
{
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    if (!detalhes.isEmpty())
        caixa.setDetailedText(detalhes);
    caixa.exec();
}

class CaixasModais final : public Caixas {
public:
    void informacao(QWidget *pai, const QString &texto, const QString &detalhes) override
    {
        mostrar(pai, QMessageBox::Information, QStringLiteral("Informação"), texto, detalhes);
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
