#include "Caixas.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

namespace {

// The toolkit's own words on a box with a detailed text, in the program's language.
class TraducaoCaixas final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        if (qstrcmp(contexto, "QMessageBox") != 0)
            return {};
        if (qstrcmp(texto, "Show Details...") == 0)
            return QStringLiteral("Mostrar detalhes...");
        if (qstrcmp(texto, "Hide Details...") == 0)
            return QStringLiteral("Ocultar detalhes...");
        return {};
    }
};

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
        mostrar(pai, QMessageBox::NoIcon, QApplication::applicationDisplayName(), texto);
    }
    void erro(QWidget *pai, const QString &texto) override
    {
        mostrar(pai, QMessageBox::Critical, QApplication::applicationDisplayName(), texto);
    }
};

} // namespace

std::unique_ptr<Caixas> caixasModais()
{
    static const bool traduzida =
        QCoreApplication::installTranslator(new TraducaoCaixas(QCoreApplication::instance()));
    Q_UNUSED(traduzida);
    return std::make_unique<CaixasModais>();
}
