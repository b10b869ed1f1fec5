-- A fleet's counter operator works on the manager's device, so its token is the manager's user; the operator
-- token (mintoperadorjwt with idFlotilla) also carries `id_operador_flotilla`. Such a session reads the fleet
-- like its manager but writes none of what only the manager writes: drivers (approval, debt), operators,
-- cuts, settlements and the fleet row itself (its PIN). Refused with the privilege error, before any row.

create or replace function korvel_private.es_operador_flotilla() returns boolean
language sql stable as $$
  select coalesce(nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_operador_flotilla', ''), '') <> ''
$$;

create or replace function korvel_private.fn_lp_solo_gerente_flotilla() returns trigger
language plpgsql as $$
begin
  if korvel_private.es_operador_flotilla() then
    raise exception 'Solo el administrador de la flotilla puede hacer este cambio' using errcode = '42501';
  end if;
  return null;
end
$$;

do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['flotillas', 'repartidores', 'operadores_flotilla', 'liquidaciones_flotilla',
                                 'cortes_repartidor_flotilla'] loop
    execute format('drop trigger if exists solo_gerente_flotilla on %I', v_tabla);
    execute format('create trigger solo_gerente_flotilla before insert or update or delete on %I '
                   'for each statement execute function korvel_private.fn_lp_solo_gerente_flotilla()', v_tabla);
  end loop;
end
$$;
