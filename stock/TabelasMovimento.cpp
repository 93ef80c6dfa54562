/*
 * Supplies the fixed names and SQL texts for work on the stock ledger: column lists that other
 * code walks by position, and statements returned as lists of lines. The name lists are function
 * statics, built at the first call and handed out by reference, while each statement is a fresh
 * list. The range deletes share one builder, which asks the engine's dialect whether a delete can
 * return its rows. The matching listings use the same conditions, so they select the rows that the
 * delete would remove.
 */
#include "TabelasMovimento.h"

#include "sql/Datas.h"
#include "sql/Dialeto.h"

#include <QSet>

#include <QHash>

// The order matters: TextosConjunto pairs entry i of this list with entry i of a source's key
// expressions, and finds the day by the exact text DT_MOVIMENTO. Moving a name here without moving
// its expression would put values under the wrong columns.
const QStringList &Tabelas::chaveMvGeral()
{
    static const QStringList chave{
        QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOAGENTE"), QStringLiteral("CODIGOAGENTE"),
        QStringLiteral("DOCUMENTO"),  QStringLiteral("CODPROD"),    QStringLiteral("CODGRADE"),
        QStringLiteral("DT_MOVIMENTO"), QStringLiteral("TIPOMOV")};
    return chave;
}

// TextosConjunto names the source's key expressions by position from this list, as ORIGEM_ plus
// the column, so both must keep the same order and length.
const QStringList &Tabelas::chaveDeOrigem(const QString &tabela)
{
    static const QHash<QString, QStringList> chaves{
        {PedidoI, {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "CODPROD", "CODGRADE"}},
        {IniciEst, {"CODEMPRESA", "CODPROD", "CODGRADE"}},
        {NFEntrI, {"CODEMPRESA", "NUMERONF", "CODFORNEC", "CODPROD"}},
        {MvEntSai, {"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO", "CODPROD"}},
        {Inventa, {"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO"}},
    };
    static const QStringList nenhuma;
    const auto achada = chaves.constFind(tabela);
    // A table without an entry gets the shared empty list, so the returned reference stays valid
    // in either case.
    return achada == chaves.cend() ? nenhuma : *achada;
}

// The comparison is case-sensitive: DT_MOVIMENTO is found, Dt_Movimento is not.
bool Tabelas::colunaDeData(const QString &coluna)
{
    static const QSet<QString> datas{QStringLiteral("DATAPEDIDO"), QStringLiteral("DATAINICIO"),
                                     QStringLiteral("DT_ENTRADA"), QStringLiteral("DT_MOVIMENTO"),
                                     QStringLiteral("DATAINV")};
    return datas.contains(coluna);
}

const QStringList &Tabelas::camposIniciEst()
{
    static const QStringList campos{
        QStringLiteral("CODEMPRESA"), QStringLiteral("CODPROD"),   QStringLiteral("CODGRADE"),
        QStringLiteral("DATAINICIO"), QStringLiteral("QUANTIDADE"), QStringLiteral("PRECOMEDIO"),
        QStringLiteral("USUARIO"),    QStringLiteral("DATAHORA")};
    return campos;
}

// Values match columns by position, so a column added to the first half needs its placeholder at
// the same place in the second.
QStringList Textos::QMvGeral()
{
    return {
        QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA,"),
        QStringLiteral("                     TIPOAGENTE,"),
        QStringLiteral("                     CODIGOAGENTE,"),
        QStringLiteral("                     DOCUMENTO,"),
        QStringLiteral("                     CODPROD,"),
        QStringLiteral("                     CODGRADE,"),
        QStringLiteral("                     DT_MOVIMENTO,"),
        QStringLiteral("                     TIPOMOV,"),
        QStringLiteral("                     QUANTIDADE,"),
        QStringLiteral("                     PRECOCUSTO,"),
        QStringLiteral("                     PRECOMEDIO)"),
        QStringLiteral("VALUES (:CODEMPRESA,"),
        QStringLiteral("        :TIPOAGENTE,"),
        QStringLiteral("        :CODIGOAGENTE,"),
        QStringLiteral("        :DOCUMENTO,"),
        QStringLiteral("        :CODPROD,"),
        QStringLiteral("        :CODGRADE,"),
        QStringLiteral("        :DT_MOVIMENTO,"),
        QStringLiteral("        :TIPOMOV,"),
        QStringLiteral("        :QUANTIDADE,"),
        QStringLiteral("        :PRECOCUSTO,"),
        QStringLiteral("        :PRECOMEDIO)"),
    };
}

const QStringList &Tabelas::lidasPorUmaExecucao()
{
    static const QStringList tabelas{MvGeral, PedidoC,  PedidoI, IniciEst, NFEntrC,
                                     NFEntrI, MvEntSai, Inventa, CdOperc,  Produto};
    return tabelas;
}

// The same three types are written out again in condicaoDoPeriodo; a change to one place needs the
// other, or the delete and the users of this list would disagree.
const QStringList &Tabelas::tiposRefeitosPelaOpcao()
{
    static const QStringList tipos{QStringLiteral("51"), QStringLiteral("55"),
                                   QStringLiteral("56")};
    return tipos;
}

namespace {

const QStringList colunasApagadas{
    QStringLiteral("CodEmpresa"), QStringLiteral("TipoAgente"),   QStringLiteral("CodigoAgente"),
    QStringLiteral("Documento"),  QStringLiteral("CodProd"),      QStringLiteral("CodGrade"),
    QStringLiteral("Dt_Movimento"), QStringLiteral("TipoMov"),    QStringLiteral("Quantidade")};

const QList<ParametroDaColuna> parametrosDoPeriodo{
    {QStringLiteral("PDataIni"), QStringLiteral("Dt_Movimento")},
    {QStringLiteral("PDataFim"), QStringLiteral("Dt_Movimento")}};

// The upper bound is exclusive. For 1 to 31 January the parameters are 1 January and 1 February at
// midnight: a row of 31 January 23:59 is taken, one of 1 February 00:00 is not. It must stay
// defined above the two lists that copy it, since these constants are initialised in order.
const QString doPeriodo = QStringLiteral("Where (Dt_Movimento >= :PDataIni And Dt_Movimento < :PDataFim)");
// The parentheses around the types are essential: And binds tighter than Or, so without them rows
// of types 55 and 56 would match on every day.
const QStringList condicaoDoPeriodo{
    doPeriodo, QStringLiteral("And      (TipoMov = '51' or TipoMov = '55' or TipoMov = '56')")};
const QStringList condicaoDoTipo{doPeriodo, QStringLiteral("And      TipoMov = :PTipoPedido")};

// The delete that hands back each row it removes, with the listing's columns or none, where the
// engine has one; elsewhere the delete of the stretch, run at once.
QStringList apagaMv(Motor motor, bool listando, const QStringList &condicao,
                    const QList<ParametroDaColuna> &parametros, Textos::Trecho trecho)
{
    const Dialeto &dialeto = dialetoDe(motor);
    // A null pointer means the engine has no such delete. This form takes no account of trecho and
    // covers the whole period.
    if (const auto devolvendo = dialeto.apagarDevolvendo)
        return devolvendo(QStringLiteral("MvGeral"), listando ? colunasApagadas : QStringList(), condicao,
                          parametros);
    QStringList apaga = QStringList{QStringLiteral("Delete From MvGeral")} + condicao;
    // The condition already opens with Where, so each bound is just one more And line. The two
    // flags are independent: with both set the text has five lines, the delete, two of condition
    // and two of bounds. Either flag requires a dialect that has lugares.
    if (trecho.desde)
        apaga << QStringLiteral("And      ") + dialeto.lugares->desde;
    if (trecho.antes)
        apaga << QStringLiteral("And      ") + dialeto.lugares->antes;
    return apaga;
}

// Takes the same condition as the delete, so it needs the same period parameters bound, and the
// type where the condition names one.
QStringList listaApagaMv(const QStringList &condicao)
{
    return QStringList{QStringLiteral("Select %1 From MvGeral").arg(colunasApagadas.join(QStringLiteral(", ")))} +
           condicao;
}

} // namespace

QStringList Textos::QryApagaMv(Motor motor, bool listando, Trecho trecho)
{
    return apagaMv(motor, listando, condicaoDoPeriodo, parametrosDoPeriodo, trecho);
}
// Here the type is a parameter, so the delete is not confined to 51, 55 and 56. The sum of lists
// below makes a new one and leaves parametrosDoPeriodo unchanged.
QStringList Textos::QryApagaMvDoTipo(Motor motor, bool listando, Trecho trecho)
{
    return apagaMv(motor, listando, condicaoDoTipo,
                   parametrosDoPeriodo + QList<ParametroDaColuna>{{QStringLiteral("PTipoPedido"), QStringLiteral("TipoMov")}},
                   trecho);
}
// Callers need this answer to know whether to read the delete as a result or just execute it.
bool Textos::apagaMvDevolveApagadas(Motor motor) { return dialetoDe(motor).apagarDevolvendo != nullptr; }
QStringList Textos::QryListaApagaMv() { return listaApagaMv(condicaoDoPeriodo); }
QStringList Textos::QryListaApagaMvDoTipo() { return listaApagaMv(condicaoDoTipo); }

// The last line keeps the accumulate on the one ledger row the rebuild inserted for the same
// day, whatever time of day the ledger holds (a trigger that stamps DT_MOVIMENTO with the time of
// the write): rows of the same order and product on other days are not summed into.
QStringList Textos::QryAdicionaMvGeral()
{
    // The sum is done by the database: a row holding 5 with :PQuantidade 3 becomes 8, and running
    // it twice adds twice. Seven key columns are compared for equality and the day as a range.
    // When no row matches nothing changes, so the row must have been inserted first.
    return {
        QStringLiteral("Update MvGeral"),
        QStringLiteral("Set Quantidade = Quantidade + :PQuantidade"),
        QStringLiteral("Where  CodEmpresa     = :PCodEmpresa"),
        QStringLiteral("And      CodProd           = :PCodProd"),
        QStringLiteral("And      CodGrade         = :PCodGrade"),
        QStringLiteral("And      Documento       = :PCodPedido"),
        QStringLiteral("And      TipoMov           = :PTipoPedido"),
        QStringLiteral("And      TipoAgente       = 'C'"),
        QStringLiteral("And      CodigoAgente   = :PCodigoAgente"),
        QStringLiteral("And      ") + Datas::condicaoDias(QStringLiteral("Dt_Movimento"),
                                                      QStringLiteral("PDt_Movimento"),
                                                      QStringLiteral("PDt_Fim")),
    };
}

QStringList Textos::Produto()
{
    return {QStringLiteral("Select * From Produto"), QStringLiteral("Where CodProd = :PCodProd")};
}

// These three have no Where, so opening one selects the whole table.
QStringList Textos::NFSaidC() { return {QStringLiteral("Select * From NFSaidC")}; }
QStringList Textos::NFSaidI() { return {QStringLiteral("Select * From NFSaidI")}; }
QStringList Textos::ParaCad() { return {QStringLiteral("Select * From ParaCad")}; }

QStringList Textos::CompProd()
{
    return {QStringLiteral("Select * From CompProd"),
            QStringLiteral("Where (CodEmpresa = :PCodEmpresa)"),
            QStringLiteral("And (CodProd = :PCodProd)")};
}
