// The generation of one large data set (see Volume in Demo.h), by set-based statements: each
// table's rows come from one INSERT ... SELECT over a series of row numbers (SqlGerado), every
// value a function of its row's number and the seed, so the same volume gives the same rows on
// every engine. Sources are dated in 2024 and every source row maps to a ledger key of its own;
// each needed ledger row is present with the chance fracaoPresente. Filler rows, of documents
// ("H" and nine digits) that no source uses, dated 2021 to 2024, then bring the ledger to
// linhasMvGeral rows (it holds more only when the present rows alone exceed that). Products are
// not written off into others, so an order item moves its own product.
#pragma once

#include "Demo.h"
#include "SqlGerado.h"

#include <QList>
#include <utility>

class GeradorVolume {
public:
    GeradorVolume(Conexao &conexao, const Volume &volume);
    void gerar();

private:
    // The streams of pseudo-random numbers, one per quantity drawn.
    enum Fluxo : int {
        DiaPedido, QuantidadePedido, PresencaPedido, DiaNota, QuantidadeNota, PresencaNota,
        QuantidadeInicio, PrecoInicio, PresencaInicio, DiaMovimento, QuantidadeMovimento,
        PresencaMovimento, DiaInventario, Contada, Registrada, PresencaInventario,
        DiaEnchimento, QuantidadeEnchimento
    };
    // Columns and the expressions of their values, over the series' row number.
    using Colunas = QList<std::pair<QString, QString>>;
    // A ledger row as expressions, in the order of the ledger's key, then the quantity and the
    // price (both price columns; none when empty).
    struct LinhaGerada {
        QString codEmpresa, tipoAgente, codigoAgente, documento, codProd, data, tipoMov;
        QString quantidade, preco;
    };

    // INSERT INTO tabela the rows 0 to n - 1 of the series that meet the condition, in the
    // order given (an ORDER BY's terms), if any.
    void inserir(const QString &tabela, const Colunas &colunas, qint64 n, const QString &condicao = {},
                 const QString &ordem = {});
    // The ledger rows of the source rows 0 to n - 1 that meet the condition, each present with
    // the chance fracaoPresente (drawn from the stream fluxoPresenca).
    void registrar(const LinhaGerada &linha, qint64 n, int fluxoPresenca, const QString &condicao = {});

    QString produto(const QString &i) const;
    QString empresa(const QString &i) const;
    QString diaDoAno(const QString &i, int fluxo) const;
    QString quantidade(const QString &i, int fluxo) const;

    // The headers of the items 0 to itens - 1, four items each: their key columns (of the
    // series' number), their day (column, stream) and their operation, one in ten without stock
    // update (that one's code, the others').
    void cabecalhos(const QString &tabela, const Colunas &chave, const std::pair<QString, int> &dia,
                    const std::pair<QString, QString> &operacoes, qint64 itens);
    void cadastros();
    void pedidos(qint64 itens);
    void notasEntrada(qint64 itens);
    void inicioEstoque(qint64 linhas);
    void movimentosEntradaSaida(qint64 linhas);
    void inventarios(qint64 linhas);
    void enchimento();

    Conexao &m_conexao;
    const Volume &m_volume;
    SqlGerado m_sql;
    qint64 m_produtos;
};
