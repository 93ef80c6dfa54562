#include "Gatilhos.h"

QStringList Gatilhos::horaNoLedger(Motor motor)
{
    switch (motor) {
    case Motor::SQLite:
        return {QStringLiteral(
            "CREATE TRIGGER MVGERAL_HORA AFTER INSERT ON MVGERAL BEGIN "
            "UPDATE MVGERAL SET DT_MOVIMENTO = substr(NEW.DT_MOVIMENTO, 1, 10) || ' 10:30:00' "
            "WHERE rowid = NEW.rowid; END")};
    case Motor::Firebird:
        return {QStringLiteral(
            "CREATE TRIGGER MVGERAL_HORA FOR MVGERAL ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
            "NEW.DT_MOVIMENTO = CAST(NEW.DT_MOVIMENTO AS DATE) + TIME '10:30:00'; END")};
    case Motor::PostgreSQL:
        return {QStringLiteral(
                    "CREATE FUNCTION MVGERAL_HORA() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "NEW.DT_MOVIMENTO = date_trunc('day', NEW.DT_MOVIMENTO) + interval '10:30'; "
                    "RETURN NEW; END $$"),
                QStringLiteral("CREATE TRIGGER MVGERAL_HORA BEFORE INSERT ON MVGERAL "
                               "FOR EACH ROW EXECUTE FUNCTION MVGERAL_HORA()")};
    }
    return {};
}
