/*
 * Builds and opens a SELECT on one table, with a WHERE that holds only the filters the caller
 * filled in. Each function chains calls on a temporary Montagem: the constructor empties the
 * Consulta and writes the SELECT, each filled filter adds a line and binds its value, and abrir()
 * runs the text and tells whether a row came back. The Consulta is left open on that first row.
 * The calls keep a fixed order, so the same filters give the same text and Consulta can reuse its
 * prepared statement. With no filter filled, the whole table is selected.
 */
#include "MontaSql.h"

#include "Datas.h"
#include "TabelasMovimento.h"

namespace {

// The equality condition on a column and its parameter, written once.
struct Condicao {
    // CODPROD, for example, gives the parameter PCODPROD and the condition (CODPROD = :PCODPROD).
    explicit Condicao(const char *coluna)
        : parametro(QLatin1Char('P') + QLatin1String(coluna)),
          igualdade(QStringLiteral("(%1 = :%2)").arg(QLatin1String(coluna), parametro))
    {
    }
    // Must stay declared before igualdade: members are initialised in declaration order, and
    // igualdade is built from this one.
    QString parametro;
    QString igualdade;
};

// Puts a filtered SELECT together, one condition line at a time.
class Montagem {
public:
    Montagem(Consulta &consulta, const QString &tabela) : m_consulta(consulta)
    {
        m_consulta.fechar();
        // Forgets the old lines, parameters and values. Fixed fields, order and prepared
        // statements stay with the Consulta, so the star below may still run as a shorter field
        // list.
        m_consulta.limparTexto();
        m_consulta.adicionarLinha(QStringLiteral("SELECT * FROM ") + tabela);
    }

    // "(<COLUNA> = :P<COLUNA>)" bound to the text, when the text is not empty.
    Montagem &texto(const Condicao &condicao, const QString &valor)
    {
        if (!valor.isEmpty()) {
            linha(condicao.igualdade);
            // Only after linha(): adding the line is what registers the parameter, and bind()
            // throws for a name the text does not have.
            m_consulta.bind(condicao.parametro, valor);
        }
        return *this;
    }

    // As texto, the value a date text bound as that day at midnight.
    Montagem &data(const Condicao &condicao, const QString &valor)
    {
        if (!valor.isEmpty()) {
            const QDate dia = Datas::paraData(valor);
            linha(condicao.igualdade);
            m_consulta.bind(condicao.parametro, Datas::dataHora(dia));
        }
        return *this;
    }

    // The period of the window's fields: from the start day at midnight to the last instant
    // of the end day. Left out when the flag is off or either field is empty.
    Montagem &periodo(const QString &coluna, const Periodo &p, bool usaPeriodo)
    {
        // A blank field is recognised by Datas::mascaraVazia, not by isEmpty() as in texto and
        // data. A period with one end filled filters nothing.
        if (!usaPeriodo || p.dataIni == Datas::mascaraVazia || p.dataFim == Datas::mascaraVazia)
            return *this;
        const QDate inicio = Datas::paraData(p.dataIni);
        const QDate fim = Datas::paraData(p.dataFim);
        linha(QStringLiteral("(%1 BETWEEN :PDATAINI AND :PDATAFIM)").arg(coluna));
        m_consulta.bind(QStringLiteral("PDATAINI"), Datas::dataHora(inicio));
        // BETWEEN takes in both ends. With an end day of 31 March, a row stamped 18:00 that day is
        // still selected; an end at midnight would leave it out.
        m_consulta.bind(QStringLiteral("PDATAFIM"), Datas::dataHora(fim, QTime(23, 59, 59, 999)));
        return *this;
    }

    // Goes in as written, so a condition with an OR needs its own outer parentheses: AND binds
    // tighter. A parameter it names shares the value of an earlier line that has the same name,
    // and otherwise runs as null.
    Montagem &extra(const QString &condicao)
    {
        if (!condicao.isEmpty())
            linha(condicao);
        return *this;
    }

    bool abrir()
    {
        m_consulta.abrir();
        return !m_consulta.vazio();
    }

private:
    // The connector changes only when a line is really added, so skipped filters never leave a
    // stray AND: whichever condition comes first gets WHERE.
    void linha(const QString &condicao)
    {
        m_consulta.adicionarLinha(m_conector + condicao);
        m_conector = QStringLiteral("AND ");
    }

    Consulta &m_consulta;
    QString m_conector = QStringLiteral("WHERE ");
};

// Built during static initialisation, so the functions below must not be called from the
// initialiser of a global in another source file: these could still be unconstructed.
const Condicao CODEMPRESA("CODEMPRESA");
const Condicao CODPROD("CODPROD");
const Condicao CODGRADE("CODGRADE");
const Condicao TIPOAGENTE("TIPOAGENTE");
const Condicao CODIGOAGENTE("CODIGOAGENTE");
const Condicao TIPOPEDIDO("TIPOPEDIDO");
const Condicao CODPEDIDO("CODPEDIDO");
const Condicao CODCLIENTE("CODCLIENTE");
const Condicao CODFORNEC("CODFORNEC");
const Condicao NUMERONF("NUMERONF");
const Condicao DOCUMENTO("DOCUMENTO");
const Condicao DT_MOVIMENTO("DT_MOVIMENTO");
const Condicao DATAINV("DATAINV");
const Condicao TIPOMOV("TIPOMOV");

} // namespace

// dtMovimento and the period each add their own condition on DT_MOVIMENTO, so when both are given
// a row must meet both.
bool MontaSqlMvGeral(Consulta &MvGeral, const Periodo &periodo, const QString &empresa,
                     const QString &produto, const QString &grade, const QString &tipoAgente,
                     const QString &codigoAgente, const QString &documento,
                     const QString &dtMovimento, const QString &tipoMov,
                     const QString &condicaoExtra, bool usaPeriodo)
{
    return Montagem(MvGeral, Tabelas::MvGeral)
        .texto(CODEMPRESA, empresa)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .texto(TIPOAGENTE, tipoAgente)
        .texto(CODIGOAGENTE, codigoAgente)
        .texto(DOCUMENTO, documento)
        .data(DT_MOVIMENTO, dtMovimento)
        .periodo(QStringLiteral("DT_MOVIMENTO"), periodo, usaPeriodo)
        .texto(TIPOMOV, tipoMov)
        .extra(condicaoExtra)
        .abrir();
}

bool MontaSqlPedidoC(Consulta &PedidoC, const Periodo &periodo, const QString &empresa,
                     const QString &tipoPedido, const QString &codPedido,
                     const QString &codCliente, bool usaPeriodo)
{
    return Montagem(PedidoC, Tabelas::PedidoC)
        .texto(CODEMPRESA, empresa)
        .texto(TIPOPEDIDO, tipoPedido)
        .texto(CODPEDIDO, codPedido)
        .texto(CODCLIENTE, codCliente)
        .periodo(QStringLiteral("DATAPEDIDO"), periodo, usaPeriodo)
        .abrir();
}

// Takes no period. With only empresa and codPedido filled, the lines after the SELECT are WHERE
// (CODEMPRESA = :PCODEMPRESA) and AND (CODPEDIDO = :PCODPEDIDO).
bool MontaSqlPedidoI(Consulta &PedidoI, const QString &empresa, const QString &tipoPedido,
                     const QString &codPedido, const QString &codCliente,
                     const QString &produto, const QString &grade)
{
    return Montagem(PedidoI, Tabelas::PedidoI)
        .texto(CODEMPRESA, empresa)
        .texto(TIPOPEDIDO, tipoPedido)
        .texto(CODPEDIDO, codPedido)
        .texto(CODCLIENTE, codCliente)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .abrir();
}

// Rows carry only the fixed fields if the Consulta has them, as ObjetosBanco sets for its
// IniciEst; a new field to be read must be added to that list.
bool MontaSqlIniciEst(Consulta &IniciEst, const Periodo &periodo, const QString &empresa,
                      const QString &produto, const QString &grade, bool usaPeriodo)
{
    return Montagem(IniciEst, Tabelas::IniciEst)
        .texto(CODEMPRESA, empresa)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .periodo(QStringLiteral("DATAINICIO"), periodo, usaPeriodo)
        .abrir();
}

bool MontaSqlNFEntrC(Consulta &NFEntrC, const Periodo &periodo, const QString &empresa,
                     const QString &fornecedor, const QString &numeroNF, bool usaPeriodo)
{
    return Montagem(NFEntrC, Tabelas::NFEntrC)
        .texto(CODEMPRESA, empresa)
        .texto(CODFORNEC, fornecedor)
        .texto(NUMERONF, numeroNF)
        .periodo(QStringLiteral("DT_ENTRADA"), periodo, usaPeriodo)
        .abrir();
}

bool MontaSqlNFEntrI(Consulta &NFEntrI, const QString &empresa, const QString &fornecedor,
                     const QString &numeroNF, const QString &produto)
{
    return Montagem(NFEntrI, Tabelas::NFEntrI)
        .texto(CODEMPRESA, empresa)
        .texto(CODFORNEC, fornecedor)
        .texto(NUMERONF, numeroNF)
        .texto(CODPROD, produto)
        .abrir();
}

// As in MontaSqlMvGeral, the single date and the period narrow the same column together.
bool MontaSqlMvEntSai(Consulta &MvEntSai, const Periodo &periodo, const QString &empresa,
                      const QString &dtMovimento, const QString &tipoMov,
                      const QString &documento, const QString &produto, const QString &grade,
                      bool usaPeriodo)
{
    return Montagem(MvEntSai, Tabelas::MvEntSai)
        .texto(CODEMPRESA, empresa)
        .data(DT_MOVIMENTO, dtMovimento)
        .periodo(QStringLiteral("DT_MOVIMENTO"), periodo, usaPeriodo)
        .texto(TIPOMOV, tipoMov)
        .texto(DOCUMENTO, documento)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .abrir();
}

// The single date binds PDATAINV and the period PDATAINI and PDATAFIM. The names differ, so
// neither value overwrites the other when both filter DATAINV.
bool MontaSqlInventa(Consulta &Inventa, const Periodo &periodo, const QString &empresa,
                     const QString &dataInv, const QString &produto, const QString &documento,
                     bool usaPeriodo)
{
    return Montagem(Inventa, Tabelas::Inventa)
        .texto(CODEMPRESA, empresa)
        .data(DATAINV, dataInv)
        .periodo(QStringLiteral("DATAINV"), periodo, usaPeriodo)
        .texto(CODPROD, produto)
        .texto(DOCUMENTO, documento)
        .abrir();
}
