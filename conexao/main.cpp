// recmov-conexao: the setup program "Configurar conexão", which writes the alias the recovery
// window and recmov open. An argument names the alias to set up ("Tercelo" when absent).
#include "JanelaConexao.h"

#include "settings/Alias.h"
#include "settings/TraducoesQt.h"
#include "sql/AvisosQt.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("recmov-conexao"));
    instalarTraducoesDoQt();
    desviarAvisosDoQt();
    const QStringList argumentos = QApplication::arguments();
    JanelaConexao janela(argumentos.size() > 1 ? argumentos.at(1) : aliasPadrao);
    janela.setWindowIcon(QIcon::fromTheme(QStringLiteral("recmovimentacao")));
    janela.show();
    return aplicacao.exec();
}
