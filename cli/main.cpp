// recmov: the ledger check and rebuild from the command line, for scripts, schedules and
// monitoring. The sub-commands, options, formats and exit statuses are in Opcoes.h and
// Relatorio.h:
//
//   0  the check found nothing missing, or the run ended well
//   1  the check found ledger rows missing
//   2  a usage error, or an input the window refuses too (no source, a bad date, a period
//      that ends before it starts)
//   3  the database failed or refused the run (an alias that does not open, a database that is
//      not the stock system's or is damaged, another program's lock held past the alias's read
//      timeout, an error or a cancel during the run), or the report could not be written
//   4  a type filter selected no row of its source in the period (Filtros.h): what was asked
//      was not looked at, whatever else the check found
//   5  another check or run on the same alias is under way, here or in the window
//      (rebuild/TravaAlias.h)
//
// Every error is told on standard error; with --formato json it is also one JSON object on
// standard output, {"erro": ..., "status": ...}, for a program that reads the report.
#include "Filtros.h"
#include "Opcoes.h"
#include "ProgressoTerminal.h"
#include "Relatorio.h"
#include "SaidaRelatorio.h"

#include "settings/Alias.h"
#include "settings/LocalDiario.h"
#include "sql/AvisosQt.h"
#include "sql/FalhaConexao.h"
#include "plataforma/Plataforma.h"
#include "stock/Integridade.h"
#include "stock/TabelasExigidas.h"
#include "stock/TabelasMovimento.h"
#include "settings/TraducoesQt.h"
#include "rebuild/RodadaAnotada.h"
#include "rebuild/TravaAlias.h"

#include <QCoreApplication>
#include <cstdio>
#include <utility>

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

// An error that ends the program with that status; in JSON on standard output too, as the end
// of the report when one has begun there.
int falhar(Formato formato, const QString &texto, int status, Relatorio *relatorio = nullptr)
{
    dizerErro(texto);
    if (formato == Formato::Json && !(relatorio && relatorio->encerrarComErro(texto, status)))
        escrever(stdout, erroEmJson(texto, status));
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    Plataforma::sinaisEncerramOPrograma();
    Plataforma::consoleEmUtf8();
    Plataforma::saidaPadraoSemConversao();
    QCoreApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recmov"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RECMOV_VERSAO));
    instalarTraducoesDoQt();
    desviarAvisosDoQt();

    const LinhaDeComando linha = interpretarLinha(QCoreApplication::arguments());
    if (!linha.opcoes) {
        if (!linha.paraSaidaPadrao)
            return falhar(linha.formato, linha.texto, linha.status);
        escrever(stdout, linha.texto);
        return linha.status;
    }
    const OpcoesLinha &opcoes = *linha.opcoes;
    SaidaRelatorio saida(opcoes.saida);
    if (const auto motivo = saida.abrir())
        return falhar(opcoes.formato, *motivo, 3);
    if (opcoes.comando == Comando::Historico) {
        try {
            saida.escrever(textoDoDiario(ultimasDoDiario(arquivoDoDiario(), opcoes.ultimas)));
            saida.concluir();
        } catch (const std::exception &erro) {
            return falhar(opcoes.formato, QString::fromUtf8(erro.what()), 3);
        }
        return 0;
    }
    const TravaAlias trava(opcoes.alias);
    if (trava.recusa())
        return falhar(opcoes.formato, *trava.recusa(), 5);
    Relatorio relatorio(opcoes.comando, opcoes.formato, saida);
    ProgressoTerminal progresso(Plataforma::ehTerminal(2));
    EntradasExecucao entradas = opcoes.entradas;
    if (opcoes.comando == Comando::Verificar) {
        // Each change goes to the report as the check finds it.
        const bool naTela = saida.ehSaidaPadrao() && Plataforma::ehTerminal(1);
        entradas.verificacao = [&relatorio, &progresso, naTela](const AcaoPrevista &acao) {
            if (naTela)
                progresso.escreverAcima([&] { relatorio.registrar(acao); });
            else
                relatorio.registrar(acao);
        };
    }

    const bool verificacao = opcoes.comando == Comando::Verificar;
    const auto cancelar = [&] {
        if (progresso.cancelamentoPedido())
            throw ExecucaoCancelada(verificacao);
    };
    ResumoExecucao resumo;
    std::optional<ResumoExecucao> andamento; // once the run began
    QStringList semLinhas;
    try {
        const ConfigAlias config = resolverAlias(opcoes.alias);
        ObjetosBanco db(config);
        exigirTabelasDoEstoque(db.dbTercelo, opcoes.alias, cancelar);
        if (const QString aviso = db.dbTercelo.avisoDoConjunto(); !aviso.isEmpty())
            dizerErro(aviso);
        relatorio.definirBanco(ondeEstaOBanco(config));
        if (opcoes.integridade) {
            progresso.iniciarBarra(int(Tabelas::lidasPorUmaExecucao().size()));
            bool primeira = true;
            verificarIntegridade(db.dbTercelo, [&](const QString &tabela) {
                if (!std::exchange(primeira, false))
                    progresso.avancarBarra();
                progresso.definirStatus(QStringLiteral("Verificando a integridade de %1...").arg(tabela));
                cancelar();
            });
            progresso.avancarBarra();
        }
        const AnotacaoDiario anotacao{arquivoDoDiario(), QStringLiteral("recmov"), opcoes.alias,
                                      ondeEstaOBanco(config), [&](const QString &aviso) {
                                          progresso.terminar();
                                          dizerErro(aviso);
                                      }};
        andamento.emplace();
        resumo = executarAnotando(anotacao, db, entradas, progresso,
                                  progresso.anunciando(turnosPadrao()),
                                  [&](Fonte fonte) { return opcoes.fontes.contains(fonte); },
                                  &*andamento);
        progresso.terminar();
        semLinhas = filtrosSemLinhas(entradas, resumo);
        relatorio.avisar(semLinhas);
        relatorio.concluir(resumo);
        saida.concluir();
    } catch (const std::exception &erro) {
        progresso.terminar();
        const int status = falhar(opcoes.formato, QString::fromUtf8(erro.what()), 3, &relatorio);
        if (andamento)
            escrever(stderr, andamento->oQueFicou() + QLatin1Char('\n'));
        return status;
    }
    for (const QString &aviso : semLinhas)
        dizerErro(aviso);
    if (!semLinhas.isEmpty())
        return 4;
    if (opcoes.comando == Comando::Verificar && resumo.totais().inseridos > 0)
        return 1;
    return 0;
}
