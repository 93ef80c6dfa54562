// Ledger rows of the purchase invoices: for every item of an invoice of the period whose
// operation updates stock, an entry row of type "01" from the supplier.
#include "Execucao.h"
#include "RecuperaConjunto.h"
#include "Recuperacao.h"

#include "stock/TabelasMovimento.h"

namespace {

const QString CodEmpresa = QStringLiteral("CodEmpresa");
const QString CodFornec = QStringLiteral("CodFornec");
const QString NumeroNF = QStringLiteral("NumeroNF");

// The entry date is passed in because it is read from the invoice header, so all items of one
// invoice share it; the other values come from the item row.
LinhaMvGeral linhaDoItem(const Consulta &item, const QDate &entrada)
{
    LinhaMvGeral linha;
    linha.codEmpresa = item.campoTexto(CodEmpresa);
    linha.tipoAgente = QStringLiteral("F");
    linha.codigoAgente = item.campoTexto(CodFornec);
    linha.documento = item.campoTexto(NumeroNF);
    linha.codProd = item.campoTexto(QStringLiteral("CodProd"));
    linha.dtMovimento = entrada;
    linha.tipoMov = QStringLiteral("01");
    linha.quantidade = item.campoDecimal(QStringLiteral("Quantidade"));
    return linha;
}

} // namespace

ResumoFonte RecuperaMvGeral_NFEntr(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p)
{
    Execucao execucao(db, e, p, Fonte::NFEntr);
    const QString status = QStringLiteral("Recuperando MvGeral das NF de Entrada...");
    Consulta &cabecalho = db.NFEntrC;
    Consulta &item = db.NFEntrI;
    // The origin is the item query, not the header's, as each ledger row comes from one item.
    execucao.origemEm(item, Tabelas::NFEntrI);
    const auto selecionar = [&cabecalho](const Periodo &periodo) -> Consulta & {
        MontaSqlNFEntrC(cabecalho, periodo, QString(), QString(), QString(), true);
        return cabecalho;
    };
    const auto percorrer = [&] {
        // The walk goes by header, and so does the gauge: an invoice with many items is one step.
        execucao.percorrerCabecalhos(cabecalho, [&] {
            const QDate entrada = cabecalho.campoDataHora(QStringLiteral("Dt_Entrada")).date();
            // Reopens the one item query for the current header, so the header's keys must be read
            // while it is still on that invoice.
            MontaSqlNFEntrI(item, cabecalho.campoTexto(CodEmpresa), cabecalho.campoTexto(CodFornec),
                            cabecalho.campoTexto(NumeroNF), QString());
            for (; !item.fim(); item.proximo()) {
                execucao.comecarLinha();
                // Nothing is added up here, unlike the orders' option: an item whose ledger key is
                // already present leaves that row as it is.
                execucao.gravarSeAusente(linhaDoItem(item, entrada));
            }
        });
    };
    return recuperarFonte(execucao, FonteMovimento::NFEntr, {}, status, {selecionar, percorrer});
}
