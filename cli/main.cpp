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
#include "settings/LocalDiario.h"
#include "sql/AvisosQt.h"
#include "sql/FalhaConexao.h"
#include "sql/Plataforma.h"
#include "stock/TabelasExigidas.h"
#include "settings/TraducoesQt.h"
#include "rebuild/RodadaAnotada.h"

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
    desviarAvisosDoQt();

    const LinhaDeComando linha = interpretarLinha(QCoreApplication::arguments());
    if (!linha.opcoes) {
        if (linha.paraSaidaPadrao)
            escrever(stdout, linha.texto);
        else
            dizerErro(linha.texto);
        return linha.status;
    }
    const OpcoesLinha &opcoes = *linha.opcoes;
    if (opcoes.comando == Comando::Historico)
        return gravarRelatorio(opcoes.saida,
                               textoDoDiario(ultimasDoDiario(arquivoDoDiario(), opcoes.ultimas)))
                   ? 0
                   : 3;
    Relatorio relatorio(opcoes.comando, opcoes.formato);
    EntradasExecucao entradas = opcoes.entradas;
    if (opcoes.comando == Comando::Verificar)
        entradas.verificacao = [&relatorio](const AcaoPrevista &acao) { relatorio.registrar(acao); };

    ProgressoTerminal progresso(Plataforma::ehTerminal(2));
    ResumoExecucao resumo;
    std::optional<ResumoExecucao> andamento; // once the run began
    try {
        const ConfigAlias config = resolverAlias(opcoes.alias);
        ObjetosBanco db(config);
        exigirTabelasDoEstoque(db.dbTercelo, opcoes.alias);
        relatorio.definirBanco(ondeEstaOBanco(config));
        const AnotacaoDiario anotacao{arquivoDoDiario(), QStringLiteral("recmov"), opcoes.alias,
                                      ondeEstaOBanco(config)};
        andamento.emplace();
        resumo = executarAnotando(anotacao, db, entradas, progresso, turnosPadrao(),
                                  [&](Fonte fonte) { return opcoes.fontes.contains(fonte); },
                                  &*andamento);
        progresso.terminar();
    } catch (const std::exception &erro) {
        progresso.terminar();
        dizerErro(QString::fromUtf8(erro.what()));
        if (andamento)
            escrever(stderr, andamento->oQueFicou() + QLatin1Char('\n'));
        return 3;
    }
    if (!gravarRelatorio(opcoes.saida, relatorio.texto(resumo)))
        return 3;
    if (opcoes.comando == Comando::Verificar && resumo.totais().inseridos > 0)
        return 1;
    return 0;
}
