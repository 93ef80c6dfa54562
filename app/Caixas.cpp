/*
 * Builds the modal boxes, nearly all through mostrar(), which blocks until the box closes and
 * reports whether its second button was pressed. The class keeps no state, so each call stands
 * alone. The check opens a dialog of its own instead, and a success may lead on to the history
 * window.
 */
#include "Caixas.h"

#include "DialogoVerificacao.h"
#include "JanelaHistorico.h"
#include "Programa.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// The box, modal; with a text for `outro`, a second button beside "OK": whether it was the
// one pressed.
bool mostrar(QWidget *pai, QMessageBox::Icon icone, const QString &titulo, const QString &texto,
             const QString &complemento = {}, const QString &outro = {})
{
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    // Markup characters in a message, such as an error's text, show as they are instead of being
    // read as rich text.
    caixa.setTextFormat(Qt::PlainText);
    if (!complemento.isEmpty())
        caixa.setInformativeText(complemento);
    QPushButton *botao = outro.isEmpty() ? nullptr : caixa.addButton(outro, QMessageBox::ActionRole);
    caixa.exec();
    // Without a second button botao is null, and the answer is false however the box was closed.
    return botao && caixa.clickedButton() == botao;
}

class CaixasModais final : public Caixas {
public:
    void informacao(QWidget *pai, const QString &texto, const QString &complemento) override
    {
        mostrar(pai, QMessageBox::Information, QStringLiteral("Informação"), texto, complemento);
    }
    void sucesso(QWidget *pai, const QString &texto, const QString &complemento,
                 const std::function<QList<QStringList>()> &historico) override
    {
        // An empty historico gives an empty label, hence no second button and a false answer, so
        // the empty function is not called below.
        if (mostrar(pai, QMessageBox::Information, QStringLiteral("Informação"), texto, complemento,
                    historico ? QStringLiteral("&Ver histórico") : QString())) {
            // The table is asked for only after the button was pressed and the first box has
            // closed.
            JanelaHistorico janela(historico(), pai);
            janela.exec();
        }
    }
    void simples(QWidget *pai, const QString &texto) override
    {
        mostrar(pai, QMessageBox::NoIcon, nomeDoPrograma, texto);
    }
    void erro(QWidget *pai, const QString &texto, const QString &complemento) override
    {
        mostrar(pai, QMessageBox::Critical, nomeDoPrograma, texto, complemento);
    }
    bool erroDePartida(QWidget *pai, const QString &texto) override
    {
        return mostrar(pai, QMessageBox::Critical, nomeDoPrograma, texto, {},
                       QStringLiteral("C&onfigurar conexão…"));
    }
    bool verificacao(QWidget *pai, const QString &banco, const ResumoExecucao &resumo,
                     ModeloVerificacao &acoes) override
    {
        DialogoVerificacao dialogo(banco, resumo, acoes, pai);
        // Only "Recuperar agora" accepts the dialog; "Fechar" or closing the window gives false.
        return dialogo.exec() == QDialog::Accepted;
    }
};

} // namespace

std::unique_ptr<Caixas> caixasModais()
{
    return std::make_unique<CaixasModais>();
}
