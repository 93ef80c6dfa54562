// The program's entry: the one window, on the database of the alias "Tercelo". A database
// that cannot be opened, or that lacks a table of the stock system, ends the program with
// status 1 before any window is shown (its box can start the setup program); so does a first
// launch with no alias file and no embedded database, which starts the setup program. Ctrl+C
// and kill end it whatever it shows.
#include "Inicio.h"
#include "Programa.h"
#include "sql/AvisosQt.h"
#include "plataforma/Plataforma.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Plataforma::sinaisEncerramOPrograma();
    QApplication aplicacao(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("recmovimentacao"));
    instalarTraducoesDoQt();
    desviarAvisosDoQt();
    const std::unique_ptr<Caixas> caixas = caixasModais();
    const std::unique_ptr<TRecMovimentacao> RecMovimentacao =
        abrirJanela(*caixas, [] { iniciarConfiguracaoDeConexao(); });
    if (!RecMovimentacao)
        return 1;
    RecMovimentacao->show();
    return aplicacao.exec();
}
