/*
 * Writes, for each movement source, the SQL fragments from which the set-based statements are
 * built: the tables joined, the period, the eight key values, the quantity, the order of the rows
 * and the conditions that send a row to the row-by-row rebuild. descrever() assembles them from
 * texto(), igualA() and numero(), which adapt each column to its form in the database and to the
 * engine's dialect. The order columns come from one table of lists, which ordemExata() also turns
 * into complete ordering terms. No statement is run directly here, but the form lookup handed to
 * the constructor may query the database and throw.
 */
#include "FontesConjunto.h"

#include "ConversaoBaixa.h"
#include "TabelasMovimento.h"

#include <QHash>

namespace {

QStringList lista(std::initializer_list<const char *> nomes)
{
    QStringList colunas;
    for (const char *nome : nomes)
        colunas << QLatin1String(nome);
    return colunas;
}

QStringList comAlias(const char *alias, const QStringList &colunas)
{
    QStringList resultado;
    for (const QString &coluna : colunas)
        resultado << QLatin1String(alias) + QLatin1Char('.') + coluna;
    return resultado;
}

const QString agenteSemCodigo = QStringLiteral("'0000000000'");

} // namespace

// A table without a stated order gives an empty list, not an error, so ordemExata() then returns
// no terms at all. The references stay valid for the life of the program because both the lists
// and the empty one are static.
const QStringList &ordemDaTabela(const QString &tabela)
{
    static const QHash<QString, QStringList> ordens{
        {Tabelas::PedidoC, lista({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE"})},
        {Tabelas::PedidoI, lista({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "CODPROD",
                                  "CODGRADE", "QTDEUNIDPADRAO", "QUANTIDADE"})},
        {Tabelas::IniciEst, lista({"CODEMPRESA", "CODPROD", "CODGRADE", "DATAINICIO", "QUANTIDADE",
                                   "PRECOMEDIO"})},
        {Tabelas::NFEntrC, lista({"CODEMPRESA", "CODFORNEC", "NUMERONF"})},
        {Tabelas::NFEntrI, lista({"CODEMPRESA", "CODFORNEC", "NUMERONF", "CODPROD", "CODGRADE",
                                  "QUANTIDADE"})},
        {Tabelas::MvEntSai, lista({"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO", "CODPROD",
                                   "CODGRADE", "QUANTIDADE"})},
        {Tabelas::Inventa, lista({"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO", "QUANTIDADE",
                                  "QUANTKARDEX"})},
        {Tabelas::Produto, lista({"CODPROD", "CODPRODBAIXA", "MULTDIVBAIXA", "FATORCONVBAIXA"})},
    };
    static const QStringList nenhuma;
    const auto achada = ordens.constFind(tabela);
    return achada == ordens.constEnd() ? nenhuma : *achada;
}

// The column's bare name decides how the term is written, while the expression may carry an alias:
// I.QUANTIDADE must come with QUANTIDADE, or the lookup misses and the number is ordered as a
// text. A numeric column added to a stated order also belongs in this set, for the same reason.
QString termoDeOrdem(const Dialeto &dialeto, const QString &expressao, const QString &coluna)
{
    // Dates and numbers; every other column of the stated orders is a text.
    static const QSet<QString> numeros{QStringLiteral("QTDEUNIDPADRAO"), QStringLiteral("QUANTIDADE"),
                                       QStringLiteral("PRECOMEDIO"), QStringLiteral("QUANTKARDEX"),
                                       QStringLiteral("FATORCONVBAIXA")};
    const bool texto = !numeros.contains(coluna) && !Tabelas::colunaDeData(coluna);
    const QString termo = texto ? dialeto.exato(expressao) : expressao;
    return termo + dialeto.nulosPrimeiro;
}

QStringList ordemExata(const Dialeto &dialeto, const QString &tabela)
{
    QStringList termos;
    for (const QString &coluna : ordemDaTabela(tabela))
        termos << termoDeOrdem(dialeto, coluna, coluna);
    return termos;
}

EscritaConjunto::EscritaConjunto(Motor motor, std::function<FormaCampo(const QString &, const QString &)> forma)
    : m_dialeto(dialetoDe(motor)), m_forma(std::move(forma))
{
}

// Null and empty become one value, '', so a key value built here is not null and a single length
// test finds both cases. The cast of a number sits inside the COALESCE because its other operand
// is a text. A fixed-width column loses its padding: 'AB   ' reads as 'AB'.
QString EscritaConjunto::texto(const char *alias, const QString &tabela, const char *coluna) const
{
    const QString nome = QLatin1String(alias) + QLatin1Char('.') + QLatin1String(coluna);
    const FormaCampo forma = m_forma(tabela, QLatin1String(coluna));
    // A code kept in a number column (a SMALLINT company, an INTEGER order type) reads as the
    // text of its number, as the row-by-row rebuild reads it.
    const QString valor = forma.exato ? QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(nome)
                        : forma.fixo  ? m_dialeto.semBrancosFinais(nome)
                                      : nome;
    return QStringLiteral("COALESCE(%1, '')").arg(valor);
}

// The left column stays bare when it is not a number, which leaves an ordinary index on it usable;
// a null there matches nothing, while a null on the value's side is compared as ''. Two exact
// columns compare as numbers. A number on the left against a text compares as text, so 7 equals
// '7' but not '007'.
QString EscritaConjunto::igualA(const char *alias, const QString &tabela, const char *aliasDoValor,
                                const QString &tabelaDoValor, const char *coluna) const
{
    const QString nome = QLatin1String(alias) + QLatin1Char('.') + QLatin1String(coluna);
    const bool numero = m_forma(tabela, QLatin1String(coluna)).exato;
    if (numero && m_forma(tabelaDoValor, QLatin1String(coluna)).exato)
        return QStringLiteral("%1 = %2.%3").arg(nome, QLatin1String(aliasDoValor), QLatin1String(coluna));
    return QStringLiteral("%1 = %2").arg(numero ? texto(alias, tabela, coluna) : nome,
                                         texto(aliasDoValor, tabelaDoValor, coluna));
}

// A null counts as zero before the dialect's own conversion, so sums and comparisons built on it
// do not turn null.
QString EscritaConjunto::numero(const QString &coluna) const
{
    return m_dialeto.numero(QStringLiteral("COALESCE(%1, 0)").arg(coluna));
}

DescricaoFonte EscritaConjunto::descrever(FonteMovimento fonte) const
{
    const Dialeto &d = m_dialeto;
    // Emptiness is asked by length: Firebird pads the shorter text when it compares, so = '' would
    // also take a value made only of blanks.
    const auto vazio = [&d](const QString &valor) { return d.tamanho(valor) + QStringLiteral(" = 0"); };
    const auto vazios = [&vazio](QStringList valores) {
        for (QString &valor : valores)
            valor = vazio(valor);
        return valores;
    };
    // Exactly the one-letter text, as the row-by-row rebuild compares it: Firebird would also
    // take it with trailing blanks, a case-blind collation ('E' = 'e') in another letter case.
    const auto igual = [&d](const QString &valor, const char *letra) {
        return QStringLiteral("(%1 = %2)").arg(d.exato(valor), d.exato(QStringLiteral("'%1'").arg(QLatin1String(letra))));
    };
    DescricaoFonte f;
    switch (fonte) {
    case FonteMovimento::Pedido: {
        const QString &C = Tabelas::PedidoC, &I = Tabelas::PedidoI, &P = Tabelas::Produto;
        f.cabecalhos = QStringLiteral("PEDIDOC C");
        // The LEFT JOIN keeps an item whose product is not in PRODUTO. The product's columns are
        // then null, CODPRODBAIXA reads as '', and the item goes in under its own code with its
        // quantity unconverted; an inner join would drop it.
        f.linhas = QStringLiteral("PEDIDOC C JOIN PEDIDOI I ON %1 AND %2 AND %3 AND %4 LEFT JOIN PRODUTO P ON %5")
                       .arg(igualA("I", I, "C", C, "CODEMPRESA"), igualA("I", I, "C", C, "TIPOPEDIDO"),
                            igualA("I", I, "C", C, "CODPEDIDO"), igualA("I", I, "C", C, "CODCLIENTE"),
                            igualA("P", P, "I", I, "CODPROD"));
        f.periodo = QStringLiteral("C.DATAPEDIDO");
        f.tipo = QStringLiteral("C.TIPOPEDIDO");
        f.operacao = texto("C", C, "CODOPER");
        const QString baixa = texto("P", P, "CODPRODBAIXA");
        const QString temBaixa = d.tamanho(baixa) + QStringLiteral(" > 0");
        const QString multiplica = igual(texto("P", P, "MULTDIVBAIXA"), "M");
        const QString fator = numero(QStringLiteral("P.FATORCONVBAIXA"));
        const QString padrao = numero(QStringLiteral("I.QTDEUNIDPADRAO"));
        // QTDEUNIDPADRAO wins unless it is zero or null: 24 with a QUANTIDADE of 2 gives 24, 0
        // with a QUANTIDADE of 12 gives 12.
        const QString qtde = QStringLiteral("(CASE WHEN %1 <> 0 THEN %1 ELSE %2 END)")
                                 .arg(padrao, numero(QStringLiteral("I.QUANTIDADE")));
        // The eight values follow the order of the ledger's key, and that order matters: the
        // conditions below pick them by index, and ComandosConjunto pairs each with the collation
        // at the same position. The product is the one written off into, when there is one,
        // otherwise the item's own.
        f.chave = QStringList{texto("I", I, "CODEMPRESA"), QStringLiteral("'C'"),
                              texto("I", I, "CODCLIENTE"), texto("I", I, "CODPEDIDO"),
                              QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                                  .arg(temBaixa, d.seisPrimeiros(baixa),
                                       d.seisPrimeiros(texto("I", I, "CODPROD"))),
                              QStringLiteral("'0000'"), d.dia(f.periodo), texto("I", I, "TIPOPEDIDO")};
        const FormaCampo formaPadrao = m_forma(I, QStringLiteral("QTDEUNIDPADRAO"));
        const FormaCampo formaQuantidade = m_forma(I, QStringLiteral("QUANTIDADE"));
        // The quantity may come from either column, so it is exact only when both are, and it
        // takes the larger scale: 3 and 2 give 3. If either is inexact, the whole conversion is
        // done in doubles.
        const ConversaoBaixa conversao = conversaoBaixa(
            d, {qtde,
                {.exato = formaPadrao.exato && formaQuantidade.exato,
                 .escala = std::max(formaPadrao.escala, formaQuantidade.escala)},
                fator, m_forma(P, QStringLiteral("FATORCONVBAIXA")), temBaixa, multiplica});
        f.quantidade = conversao.quantidade;
        f.ordem = comAlias("C", ordemDaTabela(C)) + comAlias("I", ordemDaTabela(I));
        f.cabecalhoSoPorLinha = QStringList{texto("C", C, "CODEMPRESA"), texto("C", C, "TIPOPEDIDO"),
                                       texto("C", C, "CODPEDIDO"), texto("C", C, "CODCLIENTE")};
        // The item's own CODPROD is tested, not f.chave[4]: that one may hold CODPRODBAIXA and
        // look filled while the item's code is empty.
        f.linhaSoPorLinha = vazios({f.chave[0], f.chave[2], f.chave[3], texto("I", I, "CODPROD"), f.chave[7]});
        // Only a division is at risk. With 'M' a factor of zero just gives a quantity of zero, and
        // without a write-off the factor is not used. A null factor counts as zero here, through
        // numero().
        f.linhaSoPorLinha << QStringLiteral("(%1 AND NOT %2 AND %3 = 0)").arg(temBaixa, multiplica, fator);
        if (!conversao.foraDoAlcance.isEmpty())
            f.linhaSoPorLinha << conversao.foraDoAlcance;
        // A product listed twice (older schemas keep no key on PRODUTO): the row-by-row lookup
        // takes its first row in the stated order. A join would repeat the item once per row,
        // and picking that first row inside the join made Firebird rank the whole PRODUTO table
        // again for every item. The item's own count is asked only when some code is listed
        // twice at all, which the engines answer once per statement: without a key on PRODUTO,
        // counting for every item doubled the time of the orders' pre-pass.
        f.linhaSoPorLinha << QStringLiteral("(EXISTS (SELECT 1 FROM PRODUTO P3 GROUP BY P3.CODPROD HAVING COUNT(*) > 1)"
                                            " AND (SELECT COUNT(*) FROM PRODUTO P2 WHERE %1) > 1)")
                                 .arg(igualA("P2", P, "I", I, "CODPROD"));
        break;
    }
    // Unlike an order, an invoice item goes in under its whole CODPROD with no write-off, so
    // f.chave[4] is the item's own code and can be tested for emptiness directly. f.tipo stays
    // empty: this source has no type column to filter by.
    case FonteMovimento::NFEntr: {
        const QString &C = Tabelas::NFEntrC, &I = Tabelas::NFEntrI;
        f.cabecalhos = QStringLiteral("NFENTRC C");
        f.linhas = QStringLiteral("NFENTRC C JOIN NFENTRI I ON %1 AND %2 AND %3")
                       .arg(igualA("I", I, "C", C, "CODEMPRESA"), igualA("I", I, "C", C, "CODFORNEC"),
                            igualA("I", I, "C", C, "NUMERONF"));
        f.periodo = QStringLiteral("C.DT_ENTRADA");
        f.operacao = texto("C", C, "CODOPER");
        f.chave = QStringList{texto("I", I, "CODEMPRESA"), QStringLiteral("'F'"),
                              texto("I", I, "CODFORNEC"),  texto("I", I, "NUMERONF"),
                              texto("I", I, "CODPROD"),    QStringLiteral("'0000'"),
                              d.dia(f.periodo),            QStringLiteral("'01'")};
        f.quantidade = numero(QStringLiteral("I.QUANTIDADE"));
        f.ordem = comAlias("C", ordemDaTabela(C)) + comAlias("I", ordemDaTabela(I));
        f.cabecalhoSoPorLinha = QStringList{texto("C", C, "CODEMPRESA"), texto("C", C, "CODFORNEC"),
                                       texto("C", C, "NUMERONF")};
        f.linhaSoPorLinha = vazios({f.chave[0], f.chave[2], f.chave[3], f.chave[4]});
        break;
    }
    // One table serves as both headers and rows, and f.operacao stays empty. The table's start
    // date stands in the document's place as well as in the day's, so only the company and the
    // product can be empty texts. This is the one source that fills f.preco.
    case FonteMovimento::IniciEst: {
        const QString &S = Tabelas::IniciEst;
        f.cabecalhos = f.linhas = QStringLiteral("INCIEST S");
        f.periodo = QStringLiteral("S.DATAINICIO");
        f.chave = QStringList{texto("S", S, "CODEMPRESA"), QStringLiteral("'A'"), agenteSemCodigo,
                              d.diaMesAno(f.periodo),      texto("S", S, "CODPROD"),
                              QStringLiteral("'0000'"),    d.dia(f.periodo), QStringLiteral("'04'")};
        f.quantidade = numero(QStringLiteral("S.QUANTIDADE"));
        f.preco = numero(QStringLiteral("S.PRECOMEDIO"));
        f.ordem = comAlias("S", ordemDaTabela(S));
        f.linhaSoPorLinha = vazios({f.chave[0], f.chave[4]});
        break;
    }
    case FonteMovimento::MvEntSai: {
        const QString &S = Tabelas::MvEntSai;
        f.cabecalhos = f.linhas = QStringLiteral("MVENTSAI S");
        f.periodo = QStringLiteral("S.DT_MOVIMENTO");
        f.tipo = QStringLiteral("S.TIPOMOV");
        // Only the exact letter 'E' gives '05'. Every other type, an empty or null one and a
        // lowercase 'e' included, gives '54'.
        f.chave = QStringList{texto("S", S, "CODEMPRESA"), QStringLiteral("'A'"), agenteSemCodigo,
                              texto("S", S, "DOCUMENTO"),  texto("S", S, "CODPROD"),
                              QStringLiteral("'0000'"),    d.dia(f.periodo),
                              QStringLiteral("CASE WHEN %1 THEN '05' ELSE '54' END")
                                  .arg(igual(texto("S", S, "TIPOMOV"), "E"))};
        f.quantidade = numero(QStringLiteral("S.QUANTIDADE"));
        f.ordem = comAlias("S", ordemDaTabela(S));
        f.linhaSoPorLinha = vazios({f.chave[0], f.chave[3], f.chave[4]});
        break;
    }
    case FonteMovimento::Inventario: {
        const QString &S = Tabelas::Inventa;
        // The sign of the difference goes into the key and its size into the quantity. Counted 10
        // against 7 recorded gives '02' with 3; counted 7 against 10 gives '52' with 3; equal
        // figures give '52' with 0. A null on either side counts as zero.
        const QString contada = numero(QStringLiteral("S.QUANTIDADE"));
        const QString registrada = numero(QStringLiteral("S.QUANTKARDEX"));
        const QString diferenca = QStringLiteral("(%1 - %2)").arg(contada, registrada);
        f.cabecalhos = f.linhas = QStringLiteral("INVENTA S");
        f.periodo = QStringLiteral("S.DATAINV");
        f.chave = QStringList{texto("S", S, "CODEMPRESA"), QStringLiteral("'A'"), agenteSemCodigo,
                              texto("S", S, "DOCUMENTO"),  texto("S", S, "CODPROD"),
                              QStringLiteral("'0000'"),    d.dia(f.periodo),
                              QStringLiteral("CASE WHEN %1 > %2 THEN '02' ELSE '52' END")
                                  .arg(contada, registrada)};
        f.quantidade = QStringLiteral("CASE WHEN %1 >= 0 THEN %1 ELSE %1 * -1 END").arg(diferenca);
        f.ordem = comAlias("S", ordemDaTabela(S));
        f.linhaSoPorLinha = vazios({f.chave[0], f.chave[3], f.chave[4]});
        break;
    }
    }
    // For a source of two tables the row is identified by its item, not its header. INVENTA is the
    // fallback of this chain, so a new source needs its own arm here besides its case above.
    f.tabelaOrigem = fonte == FonteMovimento::Pedido   ? Tabelas::PedidoI
                   : fonte == FonteMovimento::NFEntr   ? Tabelas::NFEntrI
                   : fonte == FonteMovimento::IniciEst ? Tabelas::IniciEst
                   : fonte == FonteMovimento::MvEntSai ? Tabelas::MvEntSai
                                                       : Tabelas::Inventa;
    // The alias follows from the two texts being equal: a source of one table must give both the
    // same text and call it S, and a joined source must call its items I.
    const char *alias = f.cabecalhos == f.linhas ? "S" : "I";
    // Dates go through dataLida() and the other key columns through texto(), so a code kept as a
    // number comes back as text. The values keep the order of chaveDeOrigem().
    for (const QString &coluna : Tabelas::chaveDeOrigem(f.tabelaOrigem))
        f.origem << (Tabelas::colunaDeData(coluna)
                         ? d.dataLida(QLatin1String(alias) + QLatin1Char('.') + coluna)
                         : texto(alias, f.tabelaOrigem, coluna.toLatin1().constData()));
    // Until here the list holds plain values, which this loop turns into conditions. The test for
    // trailing blanks is already a condition, so it must be appended after the loop, or it would
    // be wrapped as a value too. That test compares lengths: 'X ' has 2 against 1 and is caught,
    // where Firebird's equality would see no difference.
    for (QString &v : f.cabecalhoSoPorLinha)
        v = vazio(v);
    // Ends in a blank; no LIKE, which a nondeterministic collation (PostgreSQL's ICU, blind to
    // case and accents) refuses.
    if (!f.operacao.isEmpty())
        f.cabecalhoSoPorLinha << QStringLiteral("%1 > %2").arg(d.tamanho(f.operacao), d.tamanho(d.semBrancosFinais(f.operacao)));
    return f;
}
