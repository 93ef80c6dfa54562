#include "RodadaAnotada.h"

#include "plataforma/Plataforma.h"

#include <QElapsedTimer>

ResumoExecucao executarAnotando(const AnotacaoDiario &anotacao, ObjetosBanco &db,
                                const EntradasExecucao &entradas, Progresso &progresso,
                                const std::vector<TurnoExecucao> &turnos,
                                const std::function<bool(Fonte)> &escolhida,
                                ResumoExecucao *andamento)
{
    RegistroDiario registro;
    registro.quando = QDateTime::currentDateTime();
    registro.usuario = Plataforma::usuario();
    registro.programa = anotacao.programa;
    registro.alias = anotacao.alias;
    registro.banco = anotacao.banco;
    registro.verificacao = bool(entradas.verificacao);
    for (const TurnoExecucao &turno : turnos)
        if (escolhida(turno.fonte))
            registro.fontes << turno.fonte;
    registro.entradas = entradas;
    QElapsedTimer cronometro;
    cronometro.start();
    const auto anotar = [&] {
        registro.milissegundos = cronometro.elapsed();
        if (anotacao.arquivo.isEmpty())
            return;
        if (const std::optional<QString> falha = anotarNoDiario(anotacao.arquivo, registro))
            qWarning("O diário %s não pôde ser gravado: %s", qUtf8Printable(anotacao.arquivo),
                     qUtf8Printable(*falha));
    };
    ResumoExecucao local;
    ResumoExecucao &parcial = andamento ? *andamento : local;
    try {
        registro.resumo = executarTurnos(db, entradas, progresso, turnos, escolhida, &parcial);
        registro.resultado = QStringLiteral("concluída");
    } catch (const ExecucaoCancelada &) {
        registro.resumo = parcial;
        registro.resultado = QStringLiteral("cancelada");
        anotar();
        throw;
    } catch (const std::exception &erro) {
        registro.resumo = parcial;
        registro.resultado = QStringLiteral("erro");
        registro.erro = QString::fromUtf8(erro.what());
        anotar();
        throw;
    }
    anotar();
    return registro.resumo;
}
