// Ledger rows of the entry and exit movements: type "05" for an entry ("E"), "54" for anything
// else, the quantity as stored (the type carries the direction).
#include "Execucao.h"
#include "RecuperaConjunto.h"
#include "Recuperacao.h"

#include "stock/TabelasMovimento.h"

ResumoFonte RecuperaMvGeral_MvEntSai(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p)
{
    Execucao execucao(db, e, p, Fonte::MvEntSai);
    const QString status = QStringLiteral("Recuperando MvGeral do Movimento de Entradas e Saidas...");
    Consulta &fonte = db.MvEntSai;
    execucao.origemEm(fonte, Tabelas::MvEntSai);
    // Called again for each block that goes row by row, with that block's days; the movement type
    // stays the run's own.
    const auto selecionar = [&](const Periodo &periodo) -> Consulta & {
        MontaSqlMvEntSai(fonte, periodo, QString(), QString(), e.tipoMvEntSai, QString(), QString(),
                         QString(), true);
        return fonte;
    };
    const auto percorrer = [&] {
        execucao.percorrer(fonte, [&fonte] {
            LinhaMvGeral linha = linhaSemAgente(fonte);
            // Only an exact capital "E" is an entry: an empty type or a lower-case "e" becomes
            // "54".
            const bool entrada = fonte.campoTexto(QStringLiteral("TipoMov")) == QLatin1String("E");
            linha.documento = fonte.campoTexto(QStringLiteral("Documento"));
            linha.dtMovimento = fonte.campoDataHora(QStringLiteral("Dt_Movimento")).date();
            linha.tipoMov = entrada ? QStringLiteral("05") : QStringLiteral("54");
            // No sign is applied: an entry of 5 and an exit of 5 both carry 5 and differ in
            // tipoMov alone.
            linha.quantidade = fonte.campoDecimal(QStringLiteral("Quantidade"));
            return linha;
        });
    };
    // The filter repeats the type that selecionar uses, since the set-based blocks and the
    // row-by-row ones must pick the same movements.
    return recuperarFonte(execucao, FonteMovimento::MvEntSai, {e.tipoMvEntSai, false},
                          status, {selecionar, percorrer});
}
