// The five movement sources as whole sets of rows: for each, which tables it reads, which rows
// of the period it takes, and the ledger row each source row gives, as SQL expressions. Both
// ways of rebuilding read the source rows in the same stated order, so that when two rows give
// the same ledger key the same row comes first:
//   orders             header CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE; item CODEMPRESA,
//                      TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, QTDEUNIDPADRAO,
//                      QUANTIDADE
//   initial stock      CODEMPRESA, CODPROD, CODGRADE, DATAINICIO, QUANTIDADE, PRECOMEDIO
//   purchase invoices  header CODEMPRESA, CODFORNEC, NUMERONF; item CODEMPRESA, CODFORNEC,
//                      NUMERONF, CODPROD, CODGRADE, QUANTIDADE
//   entries and exits  CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE,
//                      QUANTIDADE
//   inventories        CODEMPRESA, DATAINV, CODPROD, DOCUMENTO, QUANTIDADE, QUANTKARDEX
//   products           CODPROD, CODPRODBAIXA, MULTDIVBAIXA, FATORCONVBAIXA (a product listed
//                      twice: both ways take its first row)
// on every engine alike: a null first, texts in binary (code point) order whatever the
// collation of their columns (termoDeOrdem).
//
// Texts read as the row-by-row rebuild reads them: a null as empty text, a CHAR(n) value
// without its trailing blanks; numbers as Dialeto::numero computes with them, a null as 0, the
// write-off conversion as ConversaoBaixa.h says.
#pragma once

#include "sql/Dialeto.h"
#include "sql/ValoresDriver.h"

#include <QSet>
#include <QStringList>
#include <functional>

enum class FonteMovimento { Pedido, IniciEst, NFEntr, MvEntSai, Inventario };

// The decimals of a write-off quotient of exact numbers (a quantity divided by the product's
// FATORCONVBAIXA), cut toward zero, both ways: four beyond the four that ledgers keep, so that
// items summed under the option round once to what their exact sum rounds to (three thirds
// give 0.99999999, which a NUMERIC(15,4) keeps as 1.0000), and what Firebird's own division
// gives for two NUMERIC(x,4).
constexpr int escalaDoQuociente = 8;

// The stated order of a source table's rows (the header and item tables of orders and
// invoices each have theirs).
const QStringList &ordemDaTabela(const QString &tabela);
// The same as terms of an ORDER BY in the dialect, columns without an alias.
QStringList ordemExata(const Dialeto &dialeto, const QString &tabela);
// One term of the stated order: the column (or the expression of a derived table's column
// named after it), a null first, a text in binary order.
QString termoDeOrdem(const Dialeto &dialeto, const QString &expressao, const QString &coluna);

struct DescricaoFonte {
    QString cabecalhos;      // FROM of the rows the gauge counts (alias C, or S for one table)
    QString linhas;          // FROM of the rows that give ledger rows (joins included)
    QString periodo;         // the column of the period
    QString tipo;            // the column the typed order type or movement kind filters, or ""
    QString operacao;        // the header's operation code, or "" where there is no gate
    QStringList chave;       // the eight key values, in the order of Tabelas::chaveMvGeral()
    QString quantidade;
    QString preco;           // both prices, or "" for none
    QStringList ordem;       // the stated order, as columns of linhas
    QString tabelaOrigem;    // the source table whose rows give the ledger rows (a check's origin)
    QStringList origem;      // its key columns (Tabelas::chaveDeOrigem), read as row by row reads them
    // Conditions of a row that only the row-by-row rebuild handles exactly: on a header, an
    // empty value that widens its item selection, or an operation code ending in a blank
    // (Firebird would compare it as without); on a source row, an empty key value that widens
    // the ledger probe, or a conversion that would divide by zero.
    QStringList cabecalhoSoPorLinha;
    QStringList linhaSoPorLinha;
};

class EscritaConjunto {
public:
    // forma(TABELA, COLUNA): how the column reads (fixed-width text, an exact number).
    EscritaConjunto(Motor motor, std::function<FormaCampo(const QString &, const QString &)> forma);

    DescricaoFonte descrever(FonteMovimento fonte) const;
    const Dialeto &dialeto() const { return m_dialeto; }

private:
    QString texto(const char *alias, const QString &tabela, const char *coluna) const;
    // alias.coluna equal to aliasDoValor.coluna as a text (texto()); the bare columns where both
    // hold numbers, so that a key's index still serves the join.
    QString igualA(const char *alias, const QString &tabela, const char *aliasDoValor,
                   const QString &tabelaDoValor, const char *coluna) const;
    QString numero(const QString &coluna) const;

    const Dialeto &m_dialeto;
    std::function<FormaCampo(const QString &, const QString &)> m_forma;
};
