/*
 * Builds, as plain SQL text, the statements that attach triggers to the MVGERAL ledger, with one
 * dialect per engine chosen by a switch. Nothing is executed here: the caller runs the returned
 * list in order, since later statements use tables, sequences and functions that earlier ones
 * create. The balance triggers share one pattern, a template whose %1 is the row image (OLD or
 * NEW) and whose %2 is the sign, so a change is undone with OLD and minus and applied with NEW and
 * plus.
 */
#include "Gatilhos.h"

QStringList Gatilhos::horaNoLedger(Motor motor)
{
    switch (motor) {
    case Motor::SQLite:
        // A SQLite trigger cannot assign to NEW, so the stored row is updated after the insert,
        // found by its rowid. The first ten characters are the date: '2024-03-05 08:15:00' becomes
        // '2024-03-05 10:30:00'.
        return {QStringLiteral(
            "CREATE TRIGGER MVGERAL_HORA AFTER INSERT ON MVGERAL BEGIN "
            "UPDATE MVGERAL SET DT_MOVIMENTO = substr(NEW.DT_MOVIMENTO, 1, 10) || ' 10:30:00' "
            "WHERE rowid = NEW.rowid; END")};
    case Motor::Firebird:
        // The cast to DATE drops whatever time came in, so adding the TIME gives 10:30 of the same
        // day and not a shifted hour.
        return {QStringLiteral(
            "CREATE TRIGGER MVGERAL_HORA FOR MVGERAL ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
            "NEW.DT_MOVIMENTO = CAST(NEW.DT_MOVIMENTO AS DATE) + TIME '10:30:00'; END")};
    case Motor::PostgreSQL:
        // The function comes first because the trigger names it. It must return NEW: a null from a
        // BEFORE row trigger would make PostgreSQL skip the insert.
        return {QStringLiteral(
                    "CREATE FUNCTION MVGERAL_HORA() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "NEW.DT_MOVIMENTO = date_trunc('day', NEW.DT_MOVIMENTO) + interval '10:30'; "
                    "RETURN NEW; END $$"),
                QStringLiteral("CREATE TRIGGER MVGERAL_HORA BEFORE INSERT ON MVGERAL "
                               "FOR EACH ROW EXECUTE FUNCTION MVGERAL_HORA()")};
    }
    return {};
}

namespace {

// No key guards the pair of codes, and both may be null; one row per pair rests on the triggers
// looking for an existing row before they insert.
const QString saldoEstoque = QStringLiteral(
    "CREATE TABLE SALDOESTOQUE (CODEMPRESA VARCHAR(20), CODPROD VARCHAR(40), "
    "SALDO DOUBLE PRECISION NOT NULL)");

} // namespace

QStringList Gatilhos::livroDeErp(Motor motor)
{
    switch (motor) {
    // The template first makes sure that a zero balance exists, then adds or subtracts: a first
    // row of 5 inserts 0 and updates it to 5. IS also matches null with null, where = would miss
    // the row and leave its balance unchanged.
    case Motor::SQLite: {
        // One trigger per way a row changes: SQLite's triggers take one event each.
        const QString soma = QStringLiteral(
            "INSERT INTO SALDOESTOQUE SELECT %1.CODEMPRESA, %1.CODPROD, 0 WHERE NOT EXISTS "
            "(SELECT 1 FROM SALDOESTOQUE WHERE CODEMPRESA IS %1.CODEMPRESA AND CODPROD IS %1.CODPROD); "
            "UPDATE SALDOESTOQUE SET SALDO = SALDO %2 COALESCE(%1.QUANTIDADE, 0) "
            "WHERE CODEMPRESA IS %1.CODEMPRESA AND CODPROD IS %1.CODPROD;");
        // An update takes the old row out before putting the new one in, so it also holds when the
        // product changes: 5 of A turned into 8 of B takes 5 from A and gives 8 to B. Deleting
        // leaves the balance row in place, even at 0.
        return {saldoEstoque,
                QStringLiteral("CREATE TRIGGER MVGERAL_SALDO_I AFTER INSERT ON MVGERAL BEGIN %1 END")
                    .arg(soma.arg(QStringLiteral("NEW"), QStringLiteral("+"))),
                QStringLiteral("CREATE TRIGGER MVGERAL_SALDO_U AFTER UPDATE ON MVGERAL BEGIN %1 %2 END")
                    .arg(soma.arg(QStringLiteral("OLD"), QStringLiteral("-")),
                         soma.arg(QStringLiteral("NEW"), QStringLiteral("+"))),
                QStringLiteral("CREATE TRIGGER MVGERAL_SALDO_D AFTER DELETE ON MVGERAL BEGIN %1 END")
                    .arg(soma.arg(QStringLiteral("OLD"), QStringLiteral("-")))};
    }
    case Motor::Firebird: {
        // ROW_COUNT speaks of the last statement, so the IF must directly follow the UPDATE. When
        // no balance row matched, one is inserted already holding the signed quantity, such as 0 +
        // 5.
        const QString soma = QStringLiteral(
            "UPDATE SALDOESTOQUE SET SALDO = SALDO %2 COALESCE(%1.QUANTIDADE, 0) "
            "WHERE CODEMPRESA IS NOT DISTINCT FROM %1.CODEMPRESA "
            "AND CODPROD IS NOT DISTINCT FROM %1.CODPROD; "
            "IF (ROW_COUNT = 0) THEN INSERT INTO SALDOESTOQUE (CODEMPRESA, CODPROD, SALDO) "
            "VALUES (%1.CODEMPRESA, %1.CODPROD, 0 %2 COALESCE(%1.QUANTIDADE, 0)); ");
        // ID has no default, so an insert that omits it relies on the BEFORE trigger to fill it
        // before NOT NULL is checked; an ID given by the caller is kept. The single balance
        // trigger serves three events: an insert skips the OLD part, a delete skips the NEW part,
        // and an update runs both.
        return {QStringLiteral("ALTER TABLE MVGERAL ADD ID INTEGER NOT NULL"),
                QStringLiteral("CREATE SEQUENCE GEN_MVGERAL_ID"),
                QStringLiteral("CREATE TRIGGER MVGERAL_ID FOR MVGERAL ACTIVE BEFORE INSERT POSITION 0 "
                               "AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_MVGERAL_ID; END"),
                saldoEstoque,
                QStringLiteral("CREATE TRIGGER MVGERAL_SALDO FOR MVGERAL ACTIVE AFTER INSERT OR UPDATE "
                               "OR DELETE POSITION 0 AS BEGIN IF (NOT INSERTING) THEN BEGIN %1 END "
                               "IF (NOT DELETING) THEN BEGIN %2 END END")
                    .arg(soma.arg(QStringLiteral("OLD"), QStringLiteral("-")),
                         soma.arg(QStringLiteral("NEW"), QStringLiteral("+")))};
    }
    case Motor::PostgreSQL: {
        const QString soma = QStringLiteral(
            "UPDATE SALDOESTOQUE SET SALDO = SALDO %2 COALESCE(%1.QUANTIDADE, 0) "
            "WHERE CODEMPRESA IS NOT DISTINCT FROM %1.CODEMPRESA "
            "AND CODPROD IS NOT DISTINCT FROM %1.CODPROD; "
            "IF NOT FOUND THEN INSERT INTO SALDOESTOQUE (CODEMPRESA, CODPROD, SALDO) "
            "VALUES (%1.CODEMPRESA, %1.CODPROD, 0 %2 COALESCE(%1.QUANTIDADE, 0)); END IF; ");
        // PostgreSQL folds the unquoted sequence name to lower case, the form nextval is given.
        // The balance function can return NULL because the result of an AFTER row trigger is
        // ignored, unlike that of MVGERAL_ID.
        return {QStringLiteral("ALTER TABLE MVGERAL ADD ID INTEGER NOT NULL"),
                QStringLiteral("CREATE SEQUENCE GEN_MVGERAL_ID"),
                QStringLiteral("CREATE FUNCTION MVGERAL_ID() RETURNS trigger LANGUAGE plpgsql AS $$ "
                               "BEGIN IF NEW.ID IS NULL THEN NEW.ID = nextval('gen_mvgeral_id'); END IF; "
                               "RETURN NEW; END $$"),
                QStringLiteral("CREATE TRIGGER MVGERAL_ID BEFORE INSERT ON MVGERAL "
                               "FOR EACH ROW EXECUTE FUNCTION MVGERAL_ID()"),
                saldoEstoque,
                QStringLiteral("CREATE FUNCTION MVGERAL_SALDO() RETURNS trigger LANGUAGE plpgsql AS $$ "
                               "BEGIN IF TG_OP <> 'INSERT' THEN %1 END IF; "
                               "IF TG_OP <> 'DELETE' THEN %2 END IF; RETURN NULL; END $$")
                    .arg(soma.arg(QStringLiteral("OLD"), QStringLiteral("-")),
                         soma.arg(QStringLiteral("NEW"), QStringLiteral("+"))),
                QStringLiteral("CREATE TRIGGER MVGERAL_SALDO AFTER INSERT OR UPDATE OR DELETE ON MVGERAL "
                               "FOR EACH ROW EXECUTE FUNCTION MVGERAL_SALDO()")};
    }
    }
    return {};
}
