// A fresh database for one test, on the engine under test, removed when the object goes away.
//
// RECMOV_TEST_MOTOR names the engine: sqlite (the default: a temporary file), firebird or
// postgresql (a database of its own on the server described in ServidorTeste.h). Every test
// database comes from novoBanco() in BancoTeste.cpp.
#pragma once

#include "sql/ConfigAlias.h"

#include <QTemporaryDir>
#include <QTest>

class BancoTeste {
public:
    // Esquema: with every table of the stock system's schema, empty. Legado: the same tables
    // as an older stock database declares them (Feitio::Legado in DefinicaoTabela.h), empty.
    // Vazio: with no table.
    enum class Conteudo { Esquema, Legado, Vazio };

    explicit BancoTeste(Conteudo conteudo = Conteudo::Esquema);
    // On the given engine rather than the one under test (to compare engines). On Firebird the
    // database has the given default character set (UTF8, WIN1252, NONE: see ServidorTeste.h);
    // without one, WIN1252 for the legacy tables, as older stock databases have, else UTF8.
    // Words after it give shapes of the schema: " NUMERICOS" keeps the sources' company code in
    // a SMALLINT and the order type in an INTEGER; " NAO DETERMINISTICA" (PostgreSQL) declares
    // every text column with an ICU collation blind to case and accents, which PostgreSQL
    // calls nondeterministic (a database migrated from Firebird's PT_BR); " NOMES ENTRE ASPAS"
    // creates every table and column with a quoted upper-case name ("MVGERAL"), which
    // PostgreSQL finds only quoted; " ERP" gives the ledger an ERP's ID from a generator and
    // balance triggers (Gatilhos::livroDeErp); " SEM CHAVE" creates the ledger without its
    // primary key, " CHAVE QUE NAO RECUSA" adds to that a unique key of the eight key columns
    // that takes a repeated key in (partial on SQLite and PostgreSQL, inactive on Firebird),
    // and " CHAVE BINARIA" instead one whose texts compare in binary (SQLite, PostgreSQL: under
    // " NOCASE" or " NAO DETERMINISTICA" it tells apart the keys that the columns take as one).
    BancoTeste(Conteudo conteudo, Motor motor, const QString &conjunto = {});
    ~BancoTeste();
    BancoTeste(const BancoTeste &) = delete;
    BancoTeste &operator=(const BancoTeste &) = delete;

    const ConfigAlias &config() const { return m_config; }

    // The engine under test. Throws ErroBanco for an unknown name.
    static Motor motor();
    // Why no database can be made on the engine under test (its server settings are absent),
    // or an empty text.
    static QString indisponivel();
    // The database options (BancoTeste's conjunto) of a collation that compares and sorts as a
    // person reads, on the engine under test: Firebird WIN1252 with WIN_PTBR (blind to letter
    // case), PostgreSQL with the ICU locale pt-BR (a,A,b,B), SQLite's NOCASE on every text column
    // (blind to letter case; "NOCASE" as the conjunto of a SQLite database).
    static QString conjuntoLinguistico();
    // Whether this runs in continuous integration (CI=true), where nothing may be skipped.
    static bool emIntegracaoContinua();

private:
    QTemporaryDir m_dir;
    ConfigAlias m_config;
};

// First thing in the initTestCase() of a suite that runs on every engine: skips the whole suite
// when the engine's server is not configured, and fails it instead in continuous integration.
#define EXIGIR_MOTOR_DE_TESTE()                                                                    \
    do {                                                                                           \
        const QString motivoIndisponivel = BancoTeste::indisponivel();                             \
        if (!motivoIndisponivel.isEmpty()) {                                                       \
            if (BancoTeste::emIntegracaoContinua())                                                \
                QFAIL(qPrintable(motivoIndisponivel));                                             \
            QSKIP(qPrintable(motivoIndisponivel));                                                 \
        }                                                                                          \
    } while (false)
