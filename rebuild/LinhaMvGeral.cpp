/*
 * Converts between result sets, ledger rows and the ledger's insert statement. Columns are first
 * resolved to places, then read by place; linhaLida() and origemDaLinha() resolve them at each
 * call, while LeitorListagem does it once and keeps them. The probe and the insert take their key
 * values from the same LinhaMvGeral, so a row that was probed is the row that gets written.
 */
#include "LinhaMvGeral.h"

#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

ChaveMvGeral LinhaMvGeral::chaveMvGeral() const
{
    // Filled by position, in an order other than that of the fields above. Seven of the eight
    // values are texts, so two swapped ones would still compile and the probe would look for the
    // wrong row.
    return {codEmpresa, codProd, codGrade, tipoAgente, codigoAgente, documento, dtMovimento, tipoMov};
}

QString LinhaMvGeral::chave() const { return textoDaChave(chaveMvGeral()); }

namespace {

// The places of the eight key columns (Tabelas::chaveMvGeral's order) and of QUANTIDADE.
QList<int> camposDaLinha(const Consulta &q)
{
    // Places 0 to 7 hold the key and 8 the quantity. linhaNosCampos() reads them by these numbers,
    // so a change in the order of Tabelas::chaveMvGeral() must be made there too.
    QList<int> campos;
    for (const QString &coluna : Tabelas::chaveMvGeral())
        campos << q.indiceCampo(coluna);
    campos << q.indiceCampo(QStringLiteral("QUANTIDADE"));
    return campos;
}

LinhaMvGeral linhaNosCampos(const Consulta &q, const QList<int> &campos)
{
    LinhaMvGeral linha;
    linha.codEmpresa = q.campoTexto(campos.at(0));
    linha.tipoAgente = q.campoTexto(campos.at(1));
    linha.codigoAgente = q.campoTexto(campos.at(2));
    linha.documento = q.campoTexto(campos.at(3));
    linha.codProd = q.campoTexto(campos.at(4));
    linha.codGrade = q.campoTexto(campos.at(5));
    // The time of day is dropped here, so two movements of one day differ only by their other key
    // values.
    linha.dtMovimento = q.campoDataHora(campos.at(6)).date();
    linha.tipoMov = q.campoTexto(campos.at(7));
    linha.quantidade = q.campoDecimal(campos.at(8));
    return linha;
}

// The place of each key column of the source row, named with that prefix, and whether it
// holds dates: a date is read as one, also where a derived table's column no longer says so.
QList<std::pair<int, bool>> camposDeOrigem(const Consulta &q, const QString &tabela, const QString &prefixo)
{
    QList<std::pair<int, bool>> campos;
    for (const QString &coluna : Tabelas::chaveDeOrigem(tabela))
        campos.append({q.indiceCampo(prefixo + coluna), Tabelas::colunaDeData(coluna)});
    return campos;
}

QString origemNosCampos(const Consulta &q, const QString &tabela, const QList<std::pair<int, bool>> &campos)
{
    QString origem = tabela;
    // A space follows the table name and slashes part the values: table T with values 1 and 25
    // gives "T 1/25".
    QChar separador = QLatin1Char(' ');
    for (const auto &[indice, data] : campos) {
        origem += separador;
        // A null date is read as text, since there is no date to format.
        origem += data && !q.campoNulo(indice) ? Datas::paraTexto(q.campoDataHora(indice)) : q.campoTexto(indice);
        separador = QLatin1Char('/');
    }
    return origem;
}

} // namespace

QString origemDaLinha(const Consulta &fonte, const QString &tabela)
{
    return origemNosCampos(fonte, tabela, camposDeOrigem(fonte, tabela, QString()));
}

LinhaMvGeral linhaLida(const Consulta &q)
{
    return linhaNosCampos(q, camposDaLinha(q));
}

LinhaMvGeral linhaSemAgente(const Consulta &fonte)
{
    // The grade keeps its default "0000"; document, date, movement kind and quantity are still
    // unset when this returns.
    LinhaMvGeral linha;
    linha.codEmpresa = fonte.campoTexto(QStringLiteral("CodEmpresa"));
    linha.tipoAgente = QStringLiteral("A");
    linha.codigoAgente = agenteSemCodigo;
    linha.codProd = fonte.campoTexto(QStringLiteral("CodProd"));
    return linha;
}

void LeitorListagem::conhecer(const Consulta &q)
{
    // m_ordem doubles as the mark that the places are known, which is why it is set last. The
    // places belong to the first result read, so a result with other columns needs its own reader.
    if (m_ordem >= 0)
        return;
    m_linha = camposDaLinha(q);
    m_preco = q.indiceCampo(QStringLiteral("PRECO"));
    m_origem = camposDeOrigem(q, m_tabelaOrigem, QStringLiteral("ORIGEM_"));
    m_ordem = q.indiceCampo(QStringLiteral("ORDEM_CHAVE"));
}

LinhaMvGeral LeitorListagem::linha(const Consulta &q)
{
    conhecer(q);
    LinhaMvGeral linha = linhaNosCampos(q, m_linha);
    // The one price of the listing goes into both price fields. A null leaves both without a
    // value, which is not the same as a price of zero.
    if (!q.campoNulo(m_preco))
        linha.precoCusto = linha.precoMedio = q.campoDecimal(m_preco);
    linha.origem = origemNosCampos(q, m_tabelaOrigem, m_origem);
    return linha;
}

bool LeitorListagem::inserePrimeira(const Consulta &q)
{
    conhecer(q);
    return int(q.campoNumero(m_ordem)) == 1;
}

bool existeNoMvGeral(ObjetosBanco &db, const LinhaMvGeral &linha)
{
    return db.sondaMvGeral.existe(linha.chaveMvGeral());
}

bool inserirNoMvGeral(Consulta &q, const LinhaMvGeral &linha)
{
    // The names bound here must match the parameters of the insert's text.
    q.bind(QStringLiteral("CodEmpresa"), linha.codEmpresa);
    q.bind(QStringLiteral("TipoAgente"), linha.tipoAgente);
    q.bind(QStringLiteral("CodigoAgente"), linha.codigoAgente);
    q.bind(QStringLiteral("Documento"), linha.documento);
    q.bind(QStringLiteral("CodProd"), linha.codProd);
    q.bind(QStringLiteral("CodGrade"), linha.codGrade);
    q.bind(QStringLiteral("Dt_Movimento"), Datas::dataHora(linha.dtMovimento));
    q.bind(QStringLiteral("TipoMov"), linha.tipoMov);
    q.bind(QStringLiteral("Quantidade"), linha.quantidade);
    // Each price is bound only when there is one; left unbound, it reaches the ledger as null.
    if (linha.precoMedio)
        q.bind(QStringLiteral("PrecoMedio"), *linha.precoMedio);
    if (linha.precoCusto)
        q.bind(QStringLiteral("PrecoCusto"), *linha.precoCusto);
    // False is not yet an error: Execucao::inserirEsperando() probes again to tell a row already
    // there from a refusal by another unique index.
    return q.inserirSeNovo();
}
