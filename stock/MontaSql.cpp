#include "MontaSql.h"

#include "sql/Datas.h"
#include "TabelasMovimento.h"

#include <variant>

namespace {

// The equality condition on a column, its parameter and its line after either connector,
// written once.
struct Condicao {
    explicit Condicao(const char *coluna)
        : parametro(QLatin1Char('P') + QLatin1String(coluna)),
          linhas{QStringLiteral("WHERE (%1 = :%2)").arg(QLatin1String(coluna), parametro),
                 QStringLiteral("AND (%1 = :%2)").arg(QLatin1String(coluna), parametro)}
    {
    }
    QString parametro;
    QString linhas[2];
};

// A condition on the days of a date column, its line after either connector.
struct CondicaoDias {
    CondicaoDias(const QString &coluna, const QString &pInicio, const QString &pFim)
        : inicio(pInicio), fim(pFim),
          linhas{QStringLiteral("WHERE ") + Datas::condicaoDias(coluna, pInicio, pFim),
                 QStringLiteral("AND ") + Datas::condicaoDias(coluna, pInicio, pFim)}
    {
    }
    QString inicio, fim; // the parameters
    QString linhas[2];
};

// The day of a date text on a column: every row of that day, whatever its time of day.
struct CondicaoDia : CondicaoDias {
    explicit CondicaoDia(const char *coluna)
        : CondicaoDias(QLatin1String(coluna), QLatin1Char('P') + QLatin1String(coluna),
                       QLatin1Char('P') + QLatin1String(coluna) + QStringLiteral("_FIM"))
    {
    }
};

// The period condition on a column.
struct CondicaoPeriodo : CondicaoDias {
    explicit CondicaoPeriodo(const char *coluna)
        : CondicaoDias(QLatin1String(coluna), QStringLiteral("PDATAINI"), QStringLiteral("PDATAFIM"))
    {
    }
};

// Puts a filtered SELECT together: the lines and their values are gathered first and handed
// to the result set at once, so that a probe built with the same conditions as the last one
// keeps its prepared statement and only takes the new values.
class Montagem {
public:
    // The result set is closed at once: a value that is no date leaves it closed.
    Montagem(Consulta &consulta, const QString &tabela) : Montagem(tabela)
    {
        m_consulta = &consulta;
        consulta.fechar();
    }
    // Only the lines, for a text prepared elsewhere.
    explicit Montagem(const QString &tabela)
    {
        m_linhas << QStringLiteral("SELECT * FROM ") + tabela;
    }

    // "(<COLUNA> = :P<COLUNA>)" bound to the text, when the text is not empty.
    Montagem &texto(const Condicao &condicao, const QString &valor)
    {
        if (!valor.isEmpty())
            condicaoCom(condicao, valor);
        return *this;
    }

    // The day of a date text, when the text is not empty: from its midnight to the next one.
    Montagem &data(const CondicaoDia &condicao, const QString &valor)
    {
        if (!valor.isEmpty())
            dias(condicao, Datas::paraData(valor), Datas::paraData(valor));
        return *this;
    }

    // The period of the window's fields: from the start day's midnight to the midnight after
    // the end day. Left out when the flag is off or either field is empty.
    Montagem &periodo(const CondicaoPeriodo &condicao, const Periodo &p, bool usaPeriodo)
    {
        if (!usaPeriodo || p.dataIni == Datas::mascaraVazia || p.dataFim == Datas::mascaraVazia)
            return *this;
        const QDate inicio = Datas::paraData(p.dataIni);
        dias(condicao, inicio, Datas::paraData(p.dataFim));
        return *this;
    }

    Montagem &extra(const QString &condicao)
    {
        if (!condicao.isEmpty())
            m_linhas << (proximaLinha() == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condicao;
        return *this;
    }

    bool abrir()
    {
        m_consulta->definirTexto(m_linhas);
        for (const auto &[parametro, valor] : m_valores)
            std::visit([&](const auto &v) { m_consulta->bind(parametro, v); }, valor);
        m_consulta->abrir();
        return !m_consulta->vazio();
    }

    const QStringList &linhas() const { return m_linhas; }

private:
    using Valor = std::variant<QString, QDateTime>;

    // 0 for the first condition ("WHERE "), 1 for every later one ("AND ").
    int proximaLinha() const { return m_linhas.size() > 1 ? 1 : 0; }

    void dias(const CondicaoDias &condicao, const QDate &primeiro, const QDate &ultimo)
    {
        m_linhas << condicao.linhas[proximaLinha()];
        m_valores.append({condicao.inicio, Datas::dataHora(primeiro)});
        m_valores.append({condicao.fim, Datas::fimDoDia(ultimo)});
    }

    void condicaoCom(const Condicao &condicao, Valor valor)
    {
        m_linhas << condicao.linhas[proximaLinha()];
        m_valores.append({condicao.parametro, std::move(valor)});
    }

    Consulta *m_consulta = nullptr;
    QStringList m_linhas;
    QList<std::pair<QString, Valor>> m_valores;
};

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
const CondicaoDia DT_MOVIMENTO("DT_MOVIMENTO");
const CondicaoDia DATAINV("DATAINV");
const Condicao TIPOMOV("TIPOMOV");
const CondicaoPeriodo DT_MOVIMENTO_PERIODO("DT_MOVIMENTO");
const CondicaoPeriodo DATAPEDIDO_PERIODO("DATAPEDIDO");
const CondicaoPeriodo DATAINICIO_PERIODO("DATAINICIO");
const CondicaoPeriodo DT_ENTRADA_PERIODO("DT_ENTRADA");
const CondicaoPeriodo DATAINV_PERIODO("DATAINV");

// The ledger's conditions, in the order of its key.
Montagem &condicoesMvGeral(Montagem &montagem, const Periodo &periodo, const QString &empresa,
                           const QString &produto, const QString &grade, const QString &tipoAgente,
                           const QString &codigoAgente, const QString &documento,
                           const QString &dtMovimento, const QString &tipoMov,
                           const QString &condicaoExtra, bool usaPeriodo)
{
    return montagem.texto(CODEMPRESA, empresa)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .texto(TIPOAGENTE, tipoAgente)
        .texto(CODIGOAGENTE, codigoAgente)
        .texto(DOCUMENTO, documento)
        .data(DT_MOVIMENTO, dtMovimento)
        .periodo(DT_MOVIMENTO_PERIODO, periodo, usaPeriodo)
        .texto(TIPOMOV, tipoMov)
        .extra(condicaoExtra);
}

} // namespace

bool MontaSqlMvGeral(Consulta &MvGeral, const Periodo &periodo, const QString &empresa,
                     const QString &produto, const QString &grade, const QString &tipoAgente,
                     const QString &codigoAgente, const QString &documento,
                     const QString &dtMovimento, const QString &tipoMov,
                     const QString &condicaoExtra, bool usaPeriodo)
{
    Montagem montagem(MvGeral, Tabelas::MvGeral);
    return condicoesMvGeral(montagem, periodo, empresa, produto, grade, tipoAgente, codigoAgente,
                            documento, dtMovimento, tipoMov, condicaoExtra, usaPeriodo)
        .abrir();
}

QStringList linhasSondaMvGeral(std::bitset<8> presentes)
{
    // Any value that is not empty gives its condition; the date must read as one.
    const auto valor = [&](int i) { return presentes[i] ? QStringLiteral("1") : QString(); };
    const QString data = presentes[6] ? QStringLiteral("01/01/2000") : QString();
    Montagem montagem(Tabelas::MvGeral);
    return condicoesMvGeral(montagem, {}, valor(0), valor(1), valor(2), valor(3), valor(4),
                            valor(5), data, valor(7), QString(), false)
        .linhas();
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
        .periodo(DATAPEDIDO_PERIODO, periodo, usaPeriodo)
        .abrir();
}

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

bool MontaSqlIniciEst(Consulta &IniciEst, const Periodo &periodo, const QString &empresa,
                      const QString &produto, const QString &grade, bool usaPeriodo)
{
    return Montagem(IniciEst, Tabelas::IniciEst)
        .texto(CODEMPRESA, empresa)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .periodo(DATAINICIO_PERIODO, periodo, usaPeriodo)
        .abrir();
}

bool MontaSqlNFEntrC(Consulta &NFEntrC, const Periodo &periodo, const QString &empresa,
                     const QString &fornecedor, const QString &numeroNF, bool usaPeriodo)
{
    return Montagem(NFEntrC, Tabelas::NFEntrC)
        .texto(CODEMPRESA, empresa)
        .texto(CODFORNEC, fornecedor)
        .texto(NUMERONF, numeroNF)
        .periodo(DT_ENTRADA_PERIODO, periodo, usaPeriodo)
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

bool MontaSqlMvEntSai(Consulta &MvEntSai, const Periodo &periodo, const QString &empresa,
                      const QString &dtMovimento, const QString &tipoMov,
                      const QString &documento, const QString &produto, const QString &grade,
                      bool usaPeriodo)
{
    return Montagem(MvEntSai, Tabelas::MvEntSai)
        .texto(CODEMPRESA, empresa)
        .data(DT_MOVIMENTO, dtMovimento)
        .periodo(DT_MOVIMENTO_PERIODO, periodo, usaPeriodo)
        .texto(TIPOMOV, tipoMov)
        .texto(DOCUMENTO, documento)
        .texto(CODPROD, produto)
        .texto(CODGRADE, grade)
        .abrir();
}

bool MontaSqlInventa(Consulta &Inventa, const Periodo &periodo, const QString &empresa,
                     const QString &dataInv, const QString &produto, const QString &documento,
                     bool usaPeriodo)
{
    return Montagem(Inventa, Tabelas::Inventa)
        .texto(CODEMPRESA, empresa)
        .data(DATAINV, dataInv)
        .periodo(DATAINV_PERIODO, periodo, usaPeriodo)
        .texto(CODPROD, produto)
        .texto(DOCUMENTO, documento)
        .abrir();
}
