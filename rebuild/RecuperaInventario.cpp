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
    if (e.emConjunto())
        if (auto resumo = recuperarEmConjunto(execucao, FonteMovimento::Inventario, {}, status))
            return *resumo;
    Consulta &fonte = db.Inventa;
    execucao.origemEm(fonte, Tabelas::Inventa);
    MontaSqlInventa(fonte, e.periodo, QString(), QString(), QString(), QString(), true);
    if (!execucao.iniciar(fonte, status))
        return execucao.concluir();
    return execucao.percorrer(fonte, [&fonte] {
        LinhaMvGeral linha;
        const Decimal contada = fonte.campoDecimal(QStringLiteral("Quantidade"));
        const Decimal registrada = fonte.campoDecimal(QStringLiteral("QuantKardex"));
        const Decimal diferenca = contada - registrada;
        linha.codEmpresa = fonte.campoTexto(QStringLiteral("CodEmpresa"));
        linha.tipoAgente = QStringLiteral("A");
        linha.codigoAgente = agenteSemCodigo;
        linha.documento = fonte.campoTexto(QStringLiteral("Documento"));
        linha.codProd = fonte.campoTexto(QStringLiteral("CodProd"));
        linha.dtMovimento = fonte.campoDataHora(QStringLiteral("DataInv")).date();
        linha.tipoMov = contada > registrada ? QStringLiteral("02") : QStringLiteral("52");
        linha.quantidade = diferenca >= Decimal() ? diferenca : -diferenca;
        return linha;
    });
}
