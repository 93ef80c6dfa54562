// Ledger rows of the sales orders: for every item of an order of the period whose operation
// updates stock, a row for the customer carrying the product the stock is written off from.
//
// With the option "one product written off into another": the period's rows of types 51, 55
// and 56 are deleted first, in the same transaction (where the engine hands back each row it
// deletes, as many short calls that read the ledger once, the gauge and status line moving),
// and an item that lands on a row this run already inserted (another item of the same order on
// the same product) adds its quantity to it (the database's own equality decides which row is
// the key's). Rows that were there before
// the run are left alone, so running it twice changes nothing.
// With an order type typed, only the orders of that type are rebuilt, so only the rows of that
// type are deleted, and none when it is not one of the three.
#include "BaixaProduto.h"
#include "Execucao.h"
#include "RecuperaConjunto.h"
#include "Recuperacao.h"

#include "sql/ApagaDevolvendo.h"
#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

#include <QElapsedTimer>
#include <QHash>

#include <utility>

namespace {

const QString CodEmpresa = QStringLiteral("CodEmpresa");
const QString TipoPedido = QStringLiteral("TipoPedido");
const QString CodPedido = QStringLiteral("CodPedido");
const QString CodCliente = QStringLiteral("CodCliente");

// How often the gauge moves while the option's delete hands its rows over.
constexpr qint64 milissegundosPorParte = 100;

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

void vincularPeriodo(Consulta &q, const Periodo &periodo, const QString &tipoPedido)
{
    q.bind(QStringLiteral("PDataIni"), Datas::dataHora(Datas::paraData(periodo.dataIni)));
    q.bind(QStringLiteral("PDataFim"), Datas::fimDoDia(Datas::paraData(periodo.dataFim)));
    if (!tipoPedido.isEmpty())
        q.bind(QStringLiteral("PTipoPedido"), tipoPedido);
}

// A check first hands over every row the delete is about to remove.
void listarApagadas(Execucao &execucao, const Periodo &periodo, const QString &tipoPedido)
{
    Consulta q(execucao.db.dbTercelo, tipoPedido.isEmpty() ? Textos::QryListaApagaMv()
                                                           : Textos::QryListaApagaMvDoTipo());
    vincularPeriodo(q, periodo, tipoPedido);
    for (q.abrir(); !q.fim(); q.proximo())
        execucao.registrar(AcaoPrevista::Tipo::Remover, linhaLida(q));
}

// What the status line says while the delete goes on (a check's says "Verificando").
QString statusDoApagamento(const QString &tipoPedido)
{
    return QStringLiteral("Recuperando MvGeral dos Pedidos: %1 do período a apagar...")
        .arg(tipoPedido.isEmpty() ? QStringLiteral("tipos 51, 55 e 56") : QStringLiteral("tipo ") + tipoPedido);
}

void apagarTiposDoPeriodo(Execucao &execucao, const Periodo &periodo, const QString &tipoPedido)
{
    if (!tipoPedido.isEmpty() && !Tabelas::tiposRefeitosPelaOpcao().contains(tipoPedido))
        return;
    execucao.iniciarSemTotal(statusDoApagamento(tipoPedido));
    Consulta &q = execucao.db.QryApagaMv;
    const Motor motor = execucao.db.dbTercelo.motor();
    const bool listando = bool(execucao.entradas.verificacao);
    q.definirTexto(tipoPedido.isEmpty() ? Textos::QryApagaMv(motor, listando)
                                        : Textos::QryApagaMvDoTipo(motor, listando));
    if (!Textos::apagaMvDevolveApagadas(motor)) {
        if (listando)
            listarApagadas(execucao, periodo, tipoPedido);
        execucao.esperandoOutroPrograma([&] {
            vincularPeriodo(q, periodo, tipoPedido);
            q.executar();
            return true;
        });
        execucao.resumo.removidos += q.linhasAfetadas();
        return;
    }
    // The engine deletes each row as it hands it over: read to the end, the delete is done, and a
    // check lists the rows as they come. The gauge moves every so often by the rows of that
    // while (a part). A row that another program holds comes back held: once the rest is
    // removed, the delete waits and runs again, meeting only the rows still there.
    execucao.esperandoOutroPrograma([&] {
        vincularPeriodo(q, periodo, tipoPedido);
        QElapsedTimer relogio;
        relogio.start();
        int daParte = 0;
        bool presas = false;
        q.abrir();
        const int presa = q.fim() ? -1 : q.indiceCampo(colunaPresa); // read only on a current row
        for (; !q.fim(); q.proximo()) {
            if (q.campoNumero(presa) != 0) {
                presas = true;
                continue;
            }
            ++execucao.resumo.removidos;
            ++daParte;
            if (listando)
                execucao.registrar(AcaoPrevista::Tipo::Remover, linhaLida(q));
            if (relogio.elapsed() >= milissegundosPorParte) {
                execucao.parteConcluida(std::exchange(daParte, 0));
                relogio.restart();
            }
        }
        execucao.parteConcluida(daParte);
        return !presas;
    });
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
