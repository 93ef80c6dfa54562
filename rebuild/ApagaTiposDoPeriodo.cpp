#include "ApagaTiposDoPeriodo.h"

#include "PlanoDeTrechos.h"
#include "Recuperacao.h"

#include "sql/ApagaDevolvendo.h"
#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

#include <QElapsedTimer>

#include <utility>

namespace {

// How often the gauge moves while the delete hands its rows over.
constexpr qint64 milissegundosPorParte = 100;

void vincularPeriodo(Consulta &q, const Periodo &periodo, const QString &tipoPedido)
{
    q.bind(QStringLiteral("PDataIni"), Datas::dataHora(Datas::paraData(periodo.dataIni)));
    q.bind(QStringLiteral("PDataFim"), Datas::fimDoDia(Datas::paraData(periodo.dataFim)));
    if (!tipoPedido.isEmpty())
        q.bind(QStringLiteral("PTipoPedido"), tipoPedido);
}

QStringList textoDoApagamento(Motor motor, const QString &tipoPedido, bool listando, Textos::Trecho trecho = {})
{
    return tipoPedido.isEmpty() ? Textos::QryApagaMv(motor, listando, trecho)
                                : Textos::QryApagaMvDoTipo(motor, listando, trecho);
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

// The engine deletes each row as it hands it over: read to the end, the delete is done, and a
// check lists the rows as they come. The gauge moves every so often by the rows of that while
// (a part). A row that another program holds comes back held: once the rest is removed, the
// delete waits and runs again, meeting only the rows still there.
void apagarDevolvendo(Execucao &execucao, const Periodo &periodo, const QString &tipoPedido)
{
    Consulta &q = execucao.db.QryApagaMv;
    const bool listando = bool(execucao.entradas.verificacao);
    q.definirTexto(textoDoApagamento(execucao.db.dbTercelo.motor(), tipoPedido, listando));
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

// One delete per stretch of the ledger's places, each run again while another program's lock
// holds it up; the stretch's own time, the wait left out, sizes the next one.
void apagarPorTrechos(Execucao &execucao, const Periodo &periodo, const QString &tipoPedido)
{
    if (execucao.entradas.verificacao)
        listarApagadas(execucao, periodo, tipoPedido);
    Consulta &q = execucao.db.QryApagaMv;
    const std::optional<LugaresDoLivro> lugares = lerLugaresDoLivro(execucao.db.dbTercelo);
    PlanoDeTrechos plano = lugares ? PlanoDeTrechos(*lugares, execucao.entradas.lugaresPorTrecho) : PlanoDeTrechos();
    while (!plano.terminou()) {
        const TrechoDeLugares trecho = plano.proximo();
        q.definirTexto(textoDoApagamento(execucao.db.dbTercelo.motor(), tipoPedido, false,
                                         {trecho.inicio.has_value(), trecho.fim.has_value()}));
        QElapsedTimer relogio;
        execucao.esperandoOutroPrograma([&] {
            relogio.start();
            vincularPeriodo(q, periodo, tipoPedido);
            if (trecho.inicio)
                q.bind(QStringLiteral("PInicio"), *trecho.inicio);
            if (trecho.fim)
                q.bind(QStringLiteral("PFim"), *trecho.fim);
            q.executar();
            return true;
        });
        plano.trechoLevou(relogio.elapsed());
        execucao.resumo.removidos += q.linhasAfetadas();
        execucao.parteConcluida(q.linhasAfetadas());
    }
}

} // namespace

void apagarTiposDoPeriodo(Execucao &execucao, const Periodo &periodo, const QString &tipoPedido)
{
    if (!tipoPedido.isEmpty() && !Tabelas::tiposRefeitosPelaOpcao().contains(tipoPedido))
        return;
    execucao.iniciarSemTotal(statusDoApagamento(tipoPedido));
    if (Textos::apagaMvDevolveApagadas(execucao.db.dbTercelo.motor()))
        apagarDevolvendo(execucao, periodo, tipoPedido);
    else
        apagarPorTrechos(execucao, periodo, tipoPedido);
}
