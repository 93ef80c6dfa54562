/*
 * Runs the chosen turns and records the outcome as one journal line. The record is filled with the
 * inputs before the run, completed with the figures, result and time after it, and handed to
 * anotar(), which turns a failed write into a warning. A refusal takes the same path without
 * running anything, so its line carries no figures.
 */
#include "RodadaAnotada.h"

#include "plataforma/Plataforma.h"

#include <QElapsedTimer>

namespace {

// The line of a run or check with these inputs, as it starts.
RegistroDiario registroDe(const AnotacaoDiario &anotacao, const EntradasExecucao &entradas,
                          const std::vector<TurnoExecucao> &turnos,
                          const std::function<bool(Fonte)> &escolhida)
{
    RegistroDiario registro;
    registro.quando = QDateTime::currentDateTime();
    registro.usuario = Plataforma::usuario();
    registro.programa = anotacao.programa;
    registro.alias = anotacao.alias;
    registro.banco = anotacao.banco;
    registro.verificacao = bool(entradas.verificacao);
    // Asked here once for the record; executarTurnos() asks again as each turn comes, so the run
    // follows the later answer.
    for (const TurnoExecucao &turno : turnos)
        if (escolhida(turno.fonte))
            registro.fontes << turno.fonte;
    registro.entradas = entradas;
    return registro;
}

void anotar(const AnotacaoDiario &anotacao, const RegistroDiario &registro)
{
    if (anotacao.arquivo.isEmpty())
        return;
    const std::optional<QString> falha = anotarNoDiario(anotacao.arquivo, registro);
    if (!falha)
        return;
    // Both texts are filled in by one arg call, so a %2 inside the path is not taken for a marker.
    const QString aviso =
        QStringLiteral("O diário de execuções \"%1\" não pôde ser gravado (%2): esta execução "
                       "não ficou anotada nele. Confira se a pasta do diário aceita gravação, ou "
                       "desligue o diário com [diario] ativo=false em recmovimentacao.ini.")
            .arg(anotacao.arquivo, *falha);
    // Without a callback the text goes to qWarning as an argument, not as the format, since a path
    // may hold percent signs.
    if (anotacao.semDiario)
        anotacao.semDiario(aviso);
    else
        qWarning("%s", qUtf8Printable(aviso));
}

} // namespace

ResumoExecucao executarAnotando(const AnotacaoDiario &anotacao, ObjetosBanco &db,
                                const EntradasExecucao &entradas, Progresso &progresso,
                                const std::vector<TurnoExecucao> &turnos,
                                const std::function<bool(Fonte)> &escolhida,
                                ResumoExecucao *andamento)
{
    RegistroDiario registro = registroDe(anotacao, entradas, turnos, escolhida);
    QElapsedTimer cronometro;
    cronometro.start();
    const auto anotarAgora = [&] {
        registro.milissegundos = cronometro.elapsed();
        anotar(anotacao, registro);
    };
    ResumoExecucao local;
    // Progress goes into an object that outlives the exception, the caller's or the local one, so
    // the handlers can still read the finished sources.
    ResumoExecucao &parcial = andamento ? *andamento : local;
    // ExecucaoCancelada is a std::exception too, so its handler has to come first or a cancel
    // would be recorded as an error.
    try {
        registro.resumo = executarTurnos(db, entradas, progresso, turnos, escolhida, &parcial);
        registro.resultado = QStringLiteral("concluída");
    } catch (const ExecucaoCancelada &) {
        registro.resumo = parcial;
        registro.resultado = QStringLiteral("cancelada");
        anotarAgora();
        throw;
    } catch (const std::exception &erro) {
        registro.resumo = parcial;
        registro.resultado = QStringLiteral("erro");
        registro.erro = QString::fromUtf8(erro.what());
        anotarAgora();
        throw;
    }
    anotarAgora();
    return registro.resumo;
}

void anotarRecusa(const AnotacaoDiario &anotacao, const EntradasExecucao &entradas,
                  const std::vector<TurnoExecucao> &turnos,
                  const std::function<bool(Fonte)> &escolhida, const QString &motivo)
{
    RegistroDiario registro = registroDe(anotacao, entradas, turnos, escolhida);
    registro.resultado = QStringLiteral("recusada");
    registro.erro = motivo;
    anotar(anotacao, registro);
}
