/*
 * Fills a database with pseudo-random rows for the rebuilds, awkward cases included: unregistered
 * codes, orders without items, dates just outside 2003, odd letter case and trailing blanks.
 * Gerador writes the master tables, then the five kinds of source rows, then ledger rows that can
 * meet the keys of the sources. novo() drops repeated keys before they reach the database. One
 * random engine feeds all draws in call order, so a seed with the same flags repeats its rows in a
 * given build, and adding or moving a draw changes what follows it.
 */
#include "FixturaAleatoria.h"

#include "tests/support/Gatilhos.h"

#include <QSet>
#include <random>

namespace {

class Gerador {
public:
    Gerador(BancoRecuperacao &f, const FormaFixtura &forma)
        : m_f(f), m_forma(forma), m_acaso(forma.semente)
    {
    }

    // A value listed twice is twice as likely. The list must not be empty, as the remainder would
    // then divide by zero.
    template <typename T>
    T um(const QList<T> &valores) { return valores.at(qsizetype(m_acaso() % valores.size())); }
    bool chance(int porCento) { return int(m_acaso() % 100) < porCento; }

    // A text the stock system left unfilled, now and then, when the case has them.
    QVariant talvezVazio(const QString &valor, int porCento = 10)
    {
        // Without comVazios the engine is not consulted, so this flag alone shifts the later draws
        // of a seed.
        if (!m_forma.comVazios || !chance(porCento))
            return valor;
        return m_forma.legado ? QVariant() : QVariant(QString(""));
    }

    // An unfilled text where it is no key value: NULL where the schema takes it.
    QVariant semTexto() { return m_forma.legado ? QVariant() : QVariant(QString("")); }

    // Keeps a null apart from an empty text in the keys given to novo(); two nulls count as equal
    // there.
    static QString comoTexto(const QVariant &valor) { return valor.isNull() ? QStringLiteral("<nulo>") : valor.toString(); }

    // Six of the eight entries fall in 2003, and the last two lie one day outside either end of
    // it. 2003-01-02 is listed twice and comes up one time in four, which makes rows share a day.
    QString dia()
    {
        return um<QString>({"2003-01-02", "2003-01-02", "2003-01-15", "2003-03-10", "2003-06-30",
                            "2003-12-31", "2002-12-31", "2004-01-01"});
    }

    // Whether the key is new; the tables' keys refuse a second row (under a case-blind
    // collation, one that differs in letter case only).
    bool novo(const QString &tabela, const QStringList &chave)
    {
        QString texto = tabela + QLatin1Char('|') + chave.join(QLatin1Char('|'));
        if (m_forma.antigo)
            texto = texto.toCaseFolded();
        if (m_chaves.contains(texto))
            return false;
        // The key counts as taken from here on, so a caller that gets true must insert the row.
        m_chaves.insert(texto);
        return true;
    }

    void cadastros()
    {
        // ATUALEST comes as exact "S" and "N" and as the near misses "s" and "S ". The code 9999,
        // which orders and notes also draw, is not registered here.
        for (const auto &[codigo, atualiza] : QList<std::pair<QString, QString>>{
                 {"5102", "S"}, {"5915", "N"}, {"5949", "s"}, {"5999", "S "}, {"1102", "S"}, {"1949", "N"}})
            m_f.inserir("CDOPERC", {{"CODOPER", codigo}, {"DESCRICAO", "OP " + codigo}, {"ATUALEST", atualiza}});
        struct P { const char *cod, *baixa, *multDiv; double fator; };
        // P02, P03, P04 and P08 write off under another product; P06 points to LONGO12345, which
        // is not registered; P07 has an "M" with factor 0 but no write-off code. New entries
        // belong at the end, since P04 is changed below by its index 3.
        QList<P> produtos{{"P01", "", "", 0},        {"P02", "P01", "M", 2},  {"P03", "P01", "D", 3},
                          {"P04", "P05", "m", 0.3},  {"P05", "", "", 0},      {"P06", "LONGO12345", "", 7},
                          {"P07", "", "M", 0},       {"P08", "P05", "M", 0.1}};
        if (m_forma.comDivisaoPorZero)
            produtos.append({"P09", "P01", "D", 0});
        // Written off under a code in another letter case: P04's items and P08's (into P05)
        // give one ledger key where the ledger's columns are blind to case.
        if (m_forma.antigo)
            produtos[3].baixa = "p05";
        if (m_forma.antigo && m_forma.legado)
            produtos.append({"P03", "", "M", 5}); // listed twice; its empty write-off sorts first
        // These inserts bypass novo(), which would refuse the second P03.
        for (const P &p : produtos)
            m_f.inserir("PRODUTO", {{"CODPROD", QString(p.cod)}, {"DESCRICAO", QString("PRODUTO ") + p.cod},
                                    {"CODPRODBAIXA", *p.baixa ? QVariant(QString(p.baixa)) : semTexto()},
                                    {"MULTDIVBAIXA", QString(p.multDiv)}, {"FATORCONVBAIXA", p.fator}});
    }

    // P1234567 is not in PRODUTO, so it gives items of an unknown product; P09 is offered only
    // when cadastros() registers it.
    QString produtoDeItem()
    {
        QList<QString> codigos{"P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08", "P1234567"};
        if (m_forma.comDivisaoPorZero)
            codigos << "P09";
        return um(codigos);
    }

    void pedidos()
    {
        // Forty tries, not forty orders: a repeated header key drops the order together with its
        // items.
        for (int n = 0; n < 40; ++n) {
            const QString emp = um<QString>({"01", "02"}), tipo = um<QString>({"51", "55", "56", "01"});
            const QString numero = QString("PD%1").arg(m_acaso() % 12), cliente = um<QString>({"C1", "C2", "C3"});
            // Only the header can lose its client. The items below keep cliente, so they no longer
            // match that header on it.
            const QVariant clienteCabecalho = talvezVazio(cliente, 5);
            if (!novo("PEDIDOC", {emp, tipo, numero, comoTexto(clienteCabecalho)}))
                continue;
            m_f.inserir("PEDIDOC", {{"CODEMPRESA", emp}, {"TIPOPEDIDO", tipo}, {"CODPEDIDO", numero},
                                    {"CODCLIENTE", clienteCabecalho}, {"DATAPEDIDO", dia()},
                                    {"CODOPER", um<QString>({"5102", "5102", "5102", "5915", "5949", "5999", "9999"})}},
                        {"DATAPEDIDO"});
            for (int i = int(m_acaso() % 6); i > 0; --i) {
                QList<QVariant> produtos{talvezVazio(produtoDeItem(), 5)};
                // Where P04 writes off in lower case, a P08 item comes with a P04 one: the
                // order gives one ledger key in two letter cases.
                if (m_forma.antigo && produtos.first() == QVariant(QStringLiteral("P08")))
                    produtos << QStringLiteral("P04");
                // Both products take the same grade, as one ledger key needs: P08 writes off into
                // P05 and P04 into p05, equal only when letter case is ignored.
                const QString grade = um<QString>({"0000", "0001", "0002"});
                for (const QVariant &produto : produtos) {
                    // Two headers that differ only in a lost client give the same item keys, so a
                    // repeat can come from an earlier order. The skip drops this product alone; a
                    // P04 paired with it is still tried.
                    if (!novo("PEDIDOI", {emp, tipo, numero, cliente, comoTexto(produto), grade}))
                        continue;
                    m_f.inserir("PEDIDOI", {{"CODEMPRESA", emp}, {"TIPOPEDIDO", tipo}, {"CODPEDIDO", numero},
                                            {"CODCLIENTE", cliente},
                                            {"CODPROD", produto}, {"CODGRADE", grade},
                                            {"QUANTIDADE", um<double>({1, 5, 0.1, 7, 2.3})},
                                            {"QTDEUNIDPADRAO", um<double>({0, 0, 2, 2.5, -2, 0.7})}});
                }
            }
        }
    }

    void inicioEstoque()
    {
        // Without blanks there are 2 x 3 x 4 = 24 keys for 30 tries, so at least six are refused.
        for (int n = 0; n < 30; ++n) {
            const QString emp = um<QString>({"01", "02"});
            const QVariant produto = talvezVazio(um<QString>({"P01", "P02", "P05"}), 5);
            const QString grade = um<QString>({"001", "002", "003", "004"});
            if (!novo("INCIEST", {emp, comoTexto(produto), grade}))
                continue;
            // QUANTIDADE runs from 0 to 12.25 in exact quarters, while a price such as 100 / 7 =
            // 14.2857... has no exact decimal form and brings rounding into play.
            m_f.inserir("INCIEST", {{"CODEMPRESA", emp}, {"CODPROD", produto}, {"CODGRADE", grade},
                                    {"DATAINICIO", dia() + (chance(30) ? " 10:30:00" : "")},
                                    {"QUANTIDADE", double(m_acaso() % 50) / 4}, {"PRECOMEDIO", double(m_acaso() % 900) / 7}},
                        {"DATAINICIO"});
        }
    }

    QList<QString> operacoesDeEntrada() const
    {
        QList<QString> codigos{"1102", "1102", "1949", "9999"};
        // No CDOPERC row holds this code with its trailing blank; it meets 1102 only where the
        // comparison ignores such blanks.
        if (m_forma.antigo)
            codigos << "1102 ";
        return codigos;
    }

    void notasEntrada()
    {
        for (int n = 0; n < 25; ++n) {
            const QString emp = um<QString>({"01", "02"}), fornecedor = um<QString>({"F1", "F2", "F3"});
            const QString numero = QString("NF%1").arg(m_acaso() % 8);
            const QVariant numeroCabecalho = talvezVazio(numero, 5);
            if (!novo("NFENTRC", {emp, fornecedor, comoTexto(numeroCabecalho)}))
                continue;
            m_f.inserir("NFENTRC", {{"CODEMPRESA", emp}, {"CODFORNEC", fornecedor}, {"NUMERONF", numeroCabecalho},
                                    {"DT_ENTRADA", dia()}, {"CODOPER", um(operacoesDeEntrada())}},
                        {"DT_ENTRADA"});
            for (int i = int(m_acaso() % 5); i > 0; --i) {
                const QString produto = produtoDeItem();
                // The key has no grade, so a product comes once per note, with the grade drawn the
                // first time.
                if (!novo("NFENTRI", {emp, numero, fornecedor, produto}))
                    continue;
                m_f.inserir("NFENTRI", {{"CODEMPRESA", emp}, {"NUMERONF", numero}, {"CODFORNEC", fornecedor},
                                        {"CODPROD", produto}, {"QUANTIDADE", um<double>({1, 3, 0.2, 9})},
                                        {"CODGRADE", um<QString>({"0000", "0002"})}});
            }
        }
    }

    void movimentos()
    {
        for (int n = 0; n < 50; ++n) {
            QList<QString> tipos{"E", "E", "S", "X", " "};
            if (m_forma.antigo)
                tipos << "e";
            const QString emp = um<QString>({"01", "02"}), data = dia(), tipo = um(tipos);
            const QVariant documento = talvezVazio(um<QString>({"D1", "D2", "D3"}), 5);
            const QString produto = um<QString>({"P01", "P02", "P05"}), grade = um<QString>({"0000", "0001"});
            // With antigo, "e" and "E" fold to one key, so movements that differ only in that are
            // not both written.
            if (!novo("MVENTSAI", {emp, data, tipo, comoTexto(documento), produto, grade}))
                continue;
            m_f.inserir("MVENTSAI", {{"CODEMPRESA", emp}, {"DT_MOVIMENTO", data}, {"TIPOMOV", tipo},
                                     {"DOCUMENTO", documento}, {"CODPROD", produto}, {"CODGRADE", grade},
                                     {"QUANTIDADE", um<double>({1, 4, 0.3, 12})}},
                        {"DT_MOVIMENTO"});
        }
    }

    void inventarios()
    {
        for (int n = 0; n < 30; ++n) {
            const QString emp = um<QString>({"01", "02"}), data = dia(), documento = um<QString>({"I1", "I2"});
            const QVariant produto = talvezVazio(um<QString>({"P01", "P02", "P05"}), 5);
            if (!novo("INVENTA", {emp, data, comoTexto(produto), documento}))
                continue;
            // The two quantities are drawn independently: 3 of the 16 pairs are equal (9, 10 and
            // 12), and the others differ in either direction.
            m_f.inserir("INVENTA", {{"CODEMPRESA", emp}, {"DATAINV", data}, {"CODPROD", produto},
                                    {"DOCUMENTO", documento}, {"QUANTIDADE", um<double>({2.5, 9, 12, 10})},
                                    {"QUANTKARDEX", um<double>({10, 9, 12, 0.1})}},
                        {"DATAINV"});
        }
    }

    // Ledger rows on the keys the sources give, and some of the types the option deletes.
    void mvGeral()
    {
        for (int n = 0; n < 60; ++n) {
            QString agente = um<QString>({"C", "A", "F"}), codigo, documento, tipo, produto;
            if (agente == "C") {
                codigo = um<QString>({"C1", "C2", "C3"});
                documento = QString("PD%1").arg(m_acaso() % 12);
                tipo = um<QString>({"51", "55", "56", "01"});
                produto = um<QString>({"P01", "P05", "LONGO1", "P12345"});
            } else if (agente == "F") {
                codigo = um<QString>({"F1", "F2", "F3"});
                documento = QString("NF%1").arg(m_acaso() % 8);
                tipo = "01";
                produto = um<QString>({"P01", "P02", "P05"});
            } else {
                codigo = "0000000000";
                documento = um<QString>({"D1", "D2", "I1", "I2"});
                tipo = um<QString>({"05", "54", "02", "52"});
                produto = um<QString>({"P01", "P02", "P05"});
            }
            const QString emp = um<QString>({"01", "02"}), data = dia();
            // The date goes in without a time, so a row stamped 10:30 cannot join one of the same
            // key and day at midnight. The grade is left out because it is the same in all these
            // rows.
            if (!novo("MVGERAL", {emp, agente, codigo, documento, produto, data, tipo}))
                continue;
            // The legacy ledger's TIMESTAMP, stamped with the time of the write now and then.
            const QString momento = data + (m_forma.legado && chance(40) ? " 10:30:00" : "");
            m_f.inserir("MVGERAL", {{"CODEMPRESA", emp}, {"TIPOAGENTE", agente}, {"CODIGOAGENTE", codigo},
                                    {"DOCUMENTO", documento}, {"CODPROD", produto}, {"CODGRADE", "0000"},
                                    {"DT_MOVIMENTO", momento}, {"TIPOMOV", tipo}, {"QUANTIDADE", 100.0}},
                        {"DT_MOVIMENTO"});
        }
    }

private:
    BancoRecuperacao &m_f;
    const FormaFixtura &m_forma;
    std::mt19937 m_acaso;
    // One set serves all the tables, but it knows nothing of rows written before this generator
    // was made.
    QSet<QString> m_chaves;
};

} // namespace

void gravarFixturaAleatoria(BancoRecuperacao &f, const FormaFixtura &forma)
{
    Gerador g(f, forma);
    f.db.dbTercelo.iniciar(); // one commit: a file database syncs at each
    g.cadastros();
    g.pedidos();
    g.inicioEstoque();
    g.notasEntrada();
    g.movimentos();
    g.inventarios();
    g.mvGeral();
    f.db.dbTercelo.commit();
    // These commands run after the commit, so a trigger they create does not fire for the inserts
    // above, only for later writes.
    if (forma.horaPorGatilho)
        for (const QString &comando : Gatilhos::horaNoLedger(f.banco.config().motor))
            f.sql(comando);
}
