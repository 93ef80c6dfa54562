// Ledger rows of the inventories: the adjustment between the counted quantity and the one on
// record, type "02" when the count is above the record, "52" otherwise, the quantity made
// positive.
#include "Execucao.h"
#include "RecuperaConjunto.h"
#include "Recuperacao.h"

#include "stock/TabelasMovimento.h"

ResumoFonte RecuperaMvGeral_Inventario(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p)
{
    Execucao execucao(db, e, p, Fonte::Inventario);
    const QString status = QStringLiteral("Recuperando MvGeral dos Inventarios...");
    Consulta &fonte = db.Inventa;
    execucao.origemEm(fonte, Tabelas::Inventa);
    // The period is a parameter because it is either the run's whole period or, for a block that
    // goes row by row, only that block's days.
    const auto selecionar = [&fonte](const Periodo &periodo) -> Consulta & {
        MontaSqlInventa(fonte, periodo, QString(), QString(), QString(), QString(), true);
        return fonte;
    };
    // One run can mix both ways, so the row built here has to equal the one the set-based insert
    // writes for the same inventory row.
    const auto percorrer = [&] {
        execucao.percorrer(fonte, [&fonte] {
            LinhaMvGeral linha = linhaSemAgente(fonte);
            const Decimal contada = fonte.campoDecimal(QStringLiteral("Quantidade"));
            const Decimal registrada = fonte.campoDecimal(QStringLiteral("QuantKardex"));
            // Signed: 8 counted against 10 on record gives -2, which ends as type "52" with
            // quantity 2, while 12 against 10 ends as "02", also with 2.
            const Decimal diferenca = contada - registrada;
            linha.documento = fonte.campoTexto(QStringLiteral("Documento"));
            linha.dtMovimento = fonte.campoDataHora(QStringLiteral("DataInv")).date();
            // An equal count falls to "52" with quantity zero; nothing here leaves such a row out.
            linha.tipoMov = contada > registrada ? QStringLiteral("02") : QStringLiteral("52");
            linha.quantidade = diferenca >= Decimal() ? diferenca : -diferenca;
            return linha;
        });
    };
    return recuperarFonte(execucao, FonteMovimento::Inventario, {},
                          status, {selecionar, percorrer});
}
