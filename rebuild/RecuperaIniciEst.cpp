// Ledger rows of the initial stock: one row of type "04" per initial-stock row of the period,
// carrying its quantity and its average price in both price columns.
#include "Execucao.h"
#include "RecuperaConjunto.h"
#include "Recuperacao.h"

#include "stock/TabelasMovimento.h"

ResumoFonte RecuperaMvGeral_IniciEst(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p)
{
    Execucao execucao(db, e, p, Fonte::IniciEst);
    const QString status = QStringLiteral("Recuperando MvGeral do Inicio de Estoque...");
    Consulta &fonte = db.IniciEst;
    execucao.origemEm(fonte, Tabelas::IniciEst);
    const auto selecionar = [&fonte](const Periodo &periodo) -> Consulta & {
        MontaSqlIniciEst(fonte, periodo, QString(), QString(), QString(), true);
        return fonte;
    };
    const auto percorrer = [&] {
        execucao.percorrer(fonte, [&fonte] {
            LinhaMvGeral linha = linhaSemAgente(fonte);
            const QDate inicio = fonte.campoDataHora(QStringLiteral("DataInicio")).date();
            linha.documento = inicio.toString(QStringLiteral("ddMMyyyy"));
            linha.dtMovimento = inicio;
            linha.tipoMov = QStringLiteral("04");
            linha.quantidade = fonte.campoDecimal(QStringLiteral("Quantidade"));
            linha.precoMedio = fonte.campoDecimal(QStringLiteral("PrecoMedio"));
            linha.precoCusto = linha.precoMedio;
            return linha;
        });
    };
    return recuperarFonte(execucao, FonteMovimento::IniciEst, {}, status, {selecionar, percorrer});
}
