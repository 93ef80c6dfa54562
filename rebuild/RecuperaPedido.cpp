// Ledger rows of the sales orders: for every item of an order of the period whose operation
// updates stock, a row for the customer carrying the product the stock is written off from.
//
// With the option "one product written off into another": the period's rows of types 51, 55
// and 56 are deleted first, in the same transaction (ApagaTiposDoPeriodo.h), and an item that
// lands on a row this run already inserted (another item of the same order on the same
// product) adds its quantity to it (the database's own equality decides which row is the
// key's). Rows that were there before the run are left alone, so running it twice changes
// nothing. With an order type typed, only the orders of that type are rebuilt, so only the
// rows of that type are deleted, and none when it is not one of the three.
#include "ApagaTiposDoPeriodo.h"
#include "BaixaProduto.h"
#include "Execucao.h"
#include "RecuperaConjunto.h"
#include "Recuperacao.h"

#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

#include <QHash>

namespace {

const QString CodEmpresa = QStringLiteral("CodEmpresa");
const QString TipoPedido = QStringLiteral("TipoPedido");
const QString CodPedido = QStringLiteral("CodPedido");
const QString CodCliente = QStringLiteral("CodCliente");

// Leading and trailing blanks and control characters off.
QString aparado(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Adds to the ledger row so that it holds the exact sum of its items rounded once by its column:
// adding each item to a row the column rounded (NUMERIC(15,4): 0.3333 + 0.3333 + 0.3333 for
// three thirds) would round at every step, where the set-based sum rounds the whole.
void acumular(ObjetosBanco &db, const LinhaMvGeral &linha, Decimal &soma)
{
    const Decimal guardada = db.sondaMvGeral.quantidadeGuardada();
    const Decimal anterior = soma;
    soma = soma + linha.quantidade;
    const Decimal parcela = guardada == anterior ? linha.quantidade : soma - guardada;
    Consulta &q = db.QryAdicionaMvGeral;
    q.fechar();
    q.bind(QStringLiteral("PCodEmpresa"), linha.codEmpresa);
    q.bind(QStringLiteral("PCodProd"), linha.codProd);
    q.bind(QStringLiteral("PCodGrade"), linha.codGrade);
    q.bind(QStringLiteral("PCodPedido"), linha.documento);
    q.bind(QStringLiteral("PTipoPedido"), linha.tipoMov);
    q.bind(QStringLiteral("PCodigoAgente"), linha.codigoAgente);
    q.bind(QStringLiteral("PDt_Movimento"), Datas::dataHora(linha.dtMovimento));
    q.bind(QStringLiteral("PDt_Fim"), Datas::fimDoDia(linha.dtMovimento));
    q.bind(QStringLiteral("PQuantidade"), parcela);
    q.executar();
}

LinhaMvGeral linhaDoItem(const Consulta &item, const QDate &dataPedido, BaixaProduto &baixas)
{
    const Decimal qtdeUnidPadrao = item.campoDecimal(QStringLiteral("QtdeUnidPadrao"));
    const Decimal quantidade = !qtdeUnidPadrao.ehZero() ? qtdeUnidPadrao
                                                        : item.campoDecimal(QStringLiteral("Quantidade"));
    const Baixa baixa = baixas.aplicar(item.campoTexto(QStringLiteral("CodProd")), quantidade);
    LinhaMvGeral linha;
    linha.codEmpresa = item.campoTexto(CodEmpresa);
    linha.tipoAgente = QStringLiteral("C");
    linha.codigoAgente = item.campoTexto(CodCliente);
    linha.documento = item.campoTexto(CodPedido);
    linha.codProd = baixa.codProd;
    linha.dtMovimento = dataPedido;
    linha.tipoMov = item.campoTexto(TipoPedido);
    linha.quantidade = baixa.quantidade;
    return linha;
}

} // namespace

ResumoFonte RecuperaMvGeral_Pedido(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p)
{
    Execucao execucao(db, e, p, Fonte::Pedido);
    const QString tipoPedido = aparado(e.tipoPedido);
    if (e.prodBaixaEmOutro) {
        execucao.garantirTransacao();
        apagarTiposDoPeriodo(execucao, e.periodo, tipoPedido);
    }
    const QString status = QStringLiteral("Recuperando MvGeral dos Pedidos...");
    Consulta &cabecalho = db.PedidoC;
    Consulta &item = db.PedidoI;
    execucao.origemEm(item, Tabelas::PedidoI);
    const auto selecionar = [&](const Periodo &periodo) -> Consulta & {
        MontaSqlPedidoC(cabecalho, periodo, QString(), tipoPedido, QString(), QString(), true);
        return cabecalho;
    };
    BaixaProduto baixas(db.Produto);
    QHash<QString, Decimal> inseridasNestaExecucao; // the sum of the items of each, unrounded
    const auto percorrer = [&] {
        execucao.percorrerCabecalhos(cabecalho, [&] {
            const QDate dataPedido = cabecalho.campoDataHora(QStringLiteral("DataPedido")).date();
            MontaSqlPedidoI(item, cabecalho.campoTexto(CodEmpresa), cabecalho.campoTexto(TipoPedido),
                            cabecalho.campoTexto(CodPedido), cabecalho.campoTexto(CodCliente),
                            QString(), QString());
            for (; !item.fim(); item.proximo()) {
                execucao.comecarLinha();
                const LinhaMvGeral linha = linhaDoItem(item, dataPedido, baixas);
                if (!e.prodBaixaEmOutro) {
                    execucao.gravarSeAusente(linha);
                    continue;
                }
                // The row the ledger holds for the key by the database's own equality: one this run
                // inserted ('P1' for an item 'P1 ' on Firebird, 'p3' for 'P3' under a case-blind
                // collation) takes the quantity.
                const std::optional<QString> guardada = db.sondaMvGeral.encontrar(linha.chaveMvGeral());
                const auto soma = guardada ? inseridasNestaExecucao.find(*guardada) : inseridasNestaExecucao.end();
                if (soma != inseridasNestaExecucao.end()) {
                    acumular(db, linha, *soma);
                    ++execucao.resumo.acumulados;
                    execucao.registrar(AcaoPrevista::Tipo::Acumular, linha);
                } else if (execucao.gravarSeAusente(linha, guardada.has_value())) {
                    inseridasNestaExecucao.insert(db.sondaMvGeral.comoGuardada(linha.chaveMvGeral()), linha.quantidade);
                }
            }
        });
    };
    return recuperarFonte(execucao, FonteMovimento::Pedido, {tipoPedido, e.prodBaixaEmOutro},
                          status, {selecionar, percorrer});
}
