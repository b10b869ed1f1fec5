-- Fleet PINs were kept in the clear and compared on the device. They are hashed now, never readable through
-- the API, checked by fn_login_flotilla (limited like operator PINs), and a new or changed PIN already held
-- in the same fleet is refused (PIN_DUPLICADO, the value never echoed). Duplicates that existed before stay.

alter table flotillas add column if not exists tiene_pin boolean generated always as (pin_acceso is not null) stored;
alter table operadores_flotilla add column if not exists tiene_pin boolean
  generated always as (pin_acceso is not null) stored;

update flotillas set pin_acceso = extensions.crypt(btrim(pin_acceso), extensions.gen_salt('bf', 8))
where pin_acceso is not null and pin_acceso !~ '^\$2[aby]\$';
update operadores_flotilla set pin_acceso = extensions.crypt(btrim(pin_acceso), extensions.gen_salt('bf', 8))
where pin_acceso is not null and pin_acceso !~ '^\$2[aby]\$';

-- True when the PIN is held in the fleet by its manager or an operator other than `p_operador`.
create or replace function korvel_private.pin_flotilla_en_uso(p_id_flotilla text, p_pin text, p_operador text,
                                                             p_contar_gerente boolean) returns boolean
language sql stable security definer set search_path = public, korvel_private, extensions, pg_temp as $$
  select (p_contar_gerente and exists (select 1 from flotillas f where f.id = p_id_flotilla and f.pin_acceso is not null
                                        and f.pin_acceso = crypt(p_pin, f.pin_acceso)))
      or exists (select 1 from operadores_flotilla o
                 where o.id_flotilla = p_id_flotilla and o.id is distinct from p_operador and o.pin_acceso is not null
                   and o.pin_acceso = crypt(p_pin, o.pin_acceso))
$$;

create or replace function korvel_private.fn_lp_pin_flotilla() returns trigger
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_pin text := nullif(btrim(coalesce(new.pin_acceso, '')), '');
begin
  if v_pin is null then
    new.pin_acceso := null;
    return new;
  end if;
  if v_pin ~ '^\$2[aby]\$' then
    return new; -- already a hash (the row's own, written back)
  end if;
  if tg_table_name = 'flotillas' then
    if korvel_private.pin_flotilla_en_uso(new.id, v_pin, null, false) then
      raise exception 'PIN_DUPLICADO: un operador de la flotilla ya usa ese PIN' using errcode = 'P0001';
    end if;
  elsif korvel_private.pin_flotilla_en_uso(new.id_flotilla, v_pin, new.id, true) then
    raise exception 'PIN_DUPLICADO: otro miembro de la flotilla ya usa ese PIN' using errcode = 'P0001';
  end if;
  new.pin_acceso := crypt(v_pin, gen_salt('bf', 8));
  return new;
end
$$;

drop trigger if exists flotillas_pin on flotillas;
create trigger flotillas_pin before insert or update of pin_acceso on flotillas
  for each row execute function korvel_private.fn_lp_pin_flotilla();
drop trigger if exists operadores_flotilla_pin on operadores_flotilla;
create trigger operadores_flotilla_pin before insert or update of pin_acceso on operadores_flotilla
  for each row execute function korvel_private.fn_lp_pin_flotilla();

-- The hashes are write-only through the API.
revoke select on flotillas from authenticated;
grant select (id, id_administrador, nombre, deuda_plataforma, comision_korvel_monto, comision_flotilla_porcentaje,
              creado_en, tiene_pin) on flotillas to authenticated;
revoke select on operadores_flotilla from authenticated;
grant select (id, id_flotilla, nombre, telefono, token_qr, activo, creado_en, tiene_pin)
  on operadores_flotilla to authenticated;

create table if not exists korvel_private.fallos_pin_flotilla (
  uid text not null,
  id_flotilla text not null,
  en timestamptz not null default now()
);
create index if not exists fallos_pin_flotilla_idx on korvel_private.fallos_pin_flotilla (uid, id_flotilla, en);

-- The PIN login of a fleet: {"tipo": "gerente"} for the fleet's own PIN, {"tipo": "operador", "operador": row}
-- for an operator's, else {"error": "PIN_INCORRECTO" | "ACCESO_DESACTIVADO" | "RATE_LIMIT_BLOQUEADO"}. Five wrong
-- PINs of one caller and fleet within 3 minutes block it until they age out; a right one does not wipe them.
create or replace function fn_login_flotilla(p_id_flotilla text, p_pin text) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_uid text := korvel_private.uid();
  v_operador operadores_flotilla;
begin
  if v_uid is null or not (p_id_flotilla = any (korvel_private.flotillas_del_llamante())) then
    raise exception 'No perteneces a esta flotilla' using errcode = '42501';
  end if;
  delete from korvel_private.fallos_pin_flotilla where en < now() - interval '3 minutes';
  if (select count(*) from korvel_private.fallos_pin_flotilla where uid = v_uid and id_flotilla = p_id_flotilla) >= 5 then
    return jsonb_build_object('error', 'RATE_LIMIT_BLOQUEADO');
  end if;
  if exists (select 1 from flotillas f where f.id = p_id_flotilla and f.pin_acceso is not null
             and f.pin_acceso = crypt(coalesce(p_pin, ''), f.pin_acceso)) then
    return jsonb_build_object('tipo', 'gerente');
  end if;
  select * into v_operador from operadores_flotilla o
  where o.id_flotilla = p_id_flotilla and o.pin_acceso is not null and o.pin_acceso = crypt(coalesce(p_pin, ''), o.pin_acceso)
  limit 1;
  if v_operador.id is null then
    insert into korvel_private.fallos_pin_flotilla (uid, id_flotilla) values (v_uid, p_id_flotilla);
    return jsonb_build_object('error', 'PIN_INCORRECTO');
  end if;
  if v_operador.activo is false then
    return jsonb_build_object('error', 'ACCESO_DESACTIVADO');
  end if;
  return jsonb_build_object('tipo', 'operador', 'operador', to_jsonb(v_operador) - 'pin_acceso');
end
$$;
