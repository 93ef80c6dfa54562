// recmov: the ledger check and rebuild from the command line, for scripts, schedules and
// monitoring. The sub-commands, options, formats and exit statuses are in Opcoes.h and
// Relatorio.h:
//
//   0  the check found nothing missing, or the run ended well
//   1  the check found ledger rows missing
//   2  a usage error, or an input the window refuses too (no source, a bad date, a period
//      that ends before it starts)
//   3  the database failed or refused the run (an alias that does not open, a database that is
//      not the stock system's, an error or a cancel during the run), or the report could not be
//      written
#include "Opcoes.h"
#include "ProgressoTerminal.h"
#include "Relatorio.h"

#include "settings/Alias.h"
#include "sql/Plataforma.h"
#include "stock/TabelasExigidas.h"
#include "settings/TraducoesQt.h"
#include "rebuild/Rodada.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

void escrever(std::FILE *fluxo, const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), fluxo);
    std::fflush(fluxo);
}

void dizerErro(const QString &texto)
{
    escrever(stderr, QStringLiteral("recmov: %1\n").arg(texto));
}

// The report to its file (written whole or not at all) or to standard output.
bool gravarRelatorio(const QString &arquivo, const QString &texto)
{
    if (arquivo.isEmpty()) {
        escrever(stdout, texto);
        return true;
    }
    QSaveFile saida(arquivo);
    if (saida.open(QIODevice::WriteOnly) && saida.write(texto.toUtf8()) >= 0 && saida.commit())
        return true;
    dizerErro(QStringLiteral("Não foi possível gravar o relatório em \"%1\": %2")
                  .arg(arquivo, saida.errorString()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recmov"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RECMOV_VERSAO));
    instalarTraducoesDoQt();

    const LinhaDeComando linha = interpretarLinha(QCoreApplication::arguments());
    if (!linha.opcoes) {
        if (linha.paraSaidaPadrao)
            escrever(stdout, linha.texto);
        else
            dizerErro(linha.texto);
        return linha.status;
    }
    const OpcoesLinha &opcoes = *linha.opcoes;
    Relatorio relatorio(opcoes.comando, opcoes.formato);
    EntradasExecucao entradas = opcoes.entradas;
    if (opcoes.comando == Comando::Verificar)
        entradas.verificacao = [&relatorio](const AcaoPrevista &acao) { relatorio.registrar(acao); };

    ProgressoTerminal progresso(Plataforma::ehTerminal(2));
    ResumoExecucao resumo;
    try {
        ObjetosBanco db(resolverAlias(opcoes.alias));
        exigirTabelasDoEstoque(db.dbTercelo, opcoes.alias);
        if (const QString aviso = db.dbTercelo.avisoDoConjunto(); !aviso.isEmpty())
            dizerErro(aviso);
        resumo = executarTurnos(db, entradas, progresso, turnosPadrao(), [&](Fonte fonte) {
            return opcoes.fontes.contains(fonte);
        });
        progresso.terminar();
    } catch (const std::exception &erro) {
        progresso.terminar();
        dizerErro(QString::fromUtf8(erro.what()));
        return 3;
    }
    if (!gravarRelatorio(opcoes.saida, relatorio.texto(resumo)))
        return 3;
    if (opcoes.comando == Comando::Verificar && resumo.totais().inseridos > 0)
        return 1;
    return 0;
}
