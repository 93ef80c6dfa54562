// The program's entry: the one window, on the database of the alias "Tercelo". A database
// that cannot be opened, or that lacks a table of the stock system, ends the program with
// status 1 before any window is shown. Ctrl+C and kill end it whatever it shows.
#include "Inicio.h"
#include "Programa.h"
#include "sql/Plataforma.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Plataforma::sinaisEncerramOPrograma();
    QApplication aplicacao(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("recmovimentacao"));
    instalarTraducoesDoQt();
    const std::unique_ptr<Caixas> caixas = caixasModais();
    const std::unique_ptr<TRecMovimentacao> RecMovimentacao = abrirJanela(*caixas);
    if (!RecMovimentacao)
        return 1;
    RecMovimentacao->show();
    return aplicacao.exec();
}
