// The program's entry: the one window, on the database of the alias "Tercelo". A database
// that cannot be opened, or that lacks a table of the stock system, ends the program with
// status 1 before any window is shown.
#include "RecMovimentacao.h"

#include "db/Alias.h"
#include "db/Erros.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <typeinfo>

namespace {

QString tipoDoErro(const std::exception &erro)
{
    if (dynamic_cast<const ErroBanco *>(&erro))
        return QStringLiteral("ErroBanco");
    if (dynamic_cast<const ErroConversaoData *>(&erro))
        return QStringLiteral("ErroConversaoData");
    return QString::fromLatin1(typeid(erro).name());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    std::unique_ptr<TRecMovimentacao> RecMovimentacao;
    try {
        RecMovimentacao = std::make_unique<TRecMovimentacao>(resolverAlias());
    } catch (const std::exception &erro) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              QStringLiteral("%1: %2").arg(tipoDoErro(erro),
                                                           QString::fromUtf8(erro.what())));
        return 1;
    }
    RecMovimentacao->show();
    return aplicacao.exec();
}
