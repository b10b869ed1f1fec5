-- Every customer has a business of origin: the first business linked to her, whoever wrote her row (the API, the
-- platform, a demo file). A customer without one yet (nobody served her) is changed only by the platform's own role.
-- And a credit limit is each business's own decision: it is kept with the business's link to her, and `clientes`
-- answers `limite_credito` as the caller's business's limit (a column computed per caller), so the sale's credit
-- check and the receivables read the same figure and no business sets another's.

-- Her first link gives her origin. Definer code, so the person's own trigger lets the origin be filled once.
create or replace function korvel_private.fn_lp_origen_del_primer_vinculo() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  update clientes set id_negocio_origen = new.id_negocio
   where id = new.id_cliente and id_negocio_origen is null;
  return null;
end
$$;
drop trigger if exists clientes_negocio_origen on clientes_negocio;
create trigger clientes_negocio_origen after insert on clientes_negocio
  for each row execute function korvel_private.fn_lp_origen_del_primer_vinculo();

-- Rows without an origin take the first business linked to them; run by this migration and at every start, after
-- the demo files (which write customers after the migrations ran).
create or replace function korvel_private.fn_lp_completar_origen_clientes() returns integer
language sql security definer set search_path = public, korvel_private, pg_temp as $$
  with completados as (
    update clientes c
       set id_negocio_origen = (select l.id_negocio from clientes_negocio l where l.id_cliente = c.id
                                 order by l.vinculado_en, l.id_negocio limit 1)
     where c.id_negocio_origen is null and exists (select 1 from clientes_negocio l where l.id_cliente = c.id)
    returning 1)
  select count(*)::integer from completados
$$;

-- What the server runs at every start, once the migrations, seeds and demo files are in.
create or replace function korvel_private.fn_lp_al_arrancar() returns void
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  perform korvel_private.fn_lp_completar_origen_clientes();
end
$$;
revoke all on function korvel_private.fn_lp_origen_del_primer_vinculo(), korvel_private.fn_lp_completar_origen_clientes(),
  korvel_private.fn_lp_al_arrancar() from public;

select korvel_private.fn_lp_completar_origen_clientes();

-- No origin is no allowance: only the platform's own role (or the origin) changes the person.
create or replace function korvel_private.es_origen_del_cliente(p_id_negocio_origen text) returns boolean
language sql stable as $$
  select korvel_private.rol_api() not in ('anon', 'authenticated')
      or coalesce(p_id_negocio_origen = any (korvel_private.negocios_del_llamante()), false)
$$;

create or replace function korvel_private.fn_lp_persona_del_cliente() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if korvel_private.rol_api() not in ('anon', 'authenticated') then
    return new;
  end if;
  -- The origin is filled once by the backend's own code (her first link) and goes only with its business; it is
  -- never written through the API.
  if new.id_negocio_origen is distinct from old.id_negocio_origen
     and (current_user = 'authenticated' or (old.id_negocio_origen is not null and new.id_negocio_origen is not null)) then
    raise exception 'El negocio de origen de un cliente no cambia' using errcode = '42501';
  end if;
  if current_user = 'authenticated' and new.saldo_tolm is distinct from old.saldo_tolm then
    raise exception 'El saldo de la billetera del cliente lo cambia solo la plataforma' using errcode = '42501';
  end if;
  if (new.nombre_completo, new.telefono, new.email) is distinct from (old.nombre_completo, old.telefono, old.email)
     and not korvel_private.es_origen_del_cliente(old.id_negocio_origen) then
    if current_user = 'authenticated' then
      raise exception 'Solo el negocio que registró al cliente cambia su nombre, teléfono o correo'
        using errcode = '42501';
    end if;
    -- A lookup by phone that brings another name serves her as she is.
    new.nombre_completo := old.nombre_completo;
    new.telefono := old.telefono;
    new.email := old.email;
  end if;
  return new;
end
$$;

-- Each business's limit for her, on its link; the shared figure of before goes to every business that served her,
-- so none of them sees a change until it sets its own.
alter table clientes_negocio add column if not exists limite_credito numeric;
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'clientes_negocio_limite_credito_valido') then
    alter table clientes_negocio add constraint clientes_negocio_limite_credito_valido
      check (limite_credito is null or limite_credito between 0 and 99999999.99);
  end if;
  if exists (select 1 from information_schema.columns
             where table_schema = 'public' and table_name = 'clientes' and column_name = 'limite_credito') then
    update clientes_negocio l set limite_credito = c.limite_credito
      from clientes c where c.id = l.id_cliente and c.limite_credito between 0 and 99999999.99
       and l.limite_credito is null;
    alter table clientes drop column limite_credito;
  end if;
end
$$;

-- `clientes.limite_credito` as the gateway reads it: the limit of the token's business for her, none elsewhere.
create or replace function public.limite_credito(clientes) returns numeric
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select l.limite_credito from clientes_negocio l
   where l.id_cliente = $1.id and l.id_negocio = nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_negocio', '')
$$;
revoke all on function public.limite_credito(clientes) from public;
grant execute on function public.limite_credito(clientes) to authenticated, service_role;

-- The limit a business gives her: its own link's, for the business named (else the token's), by that business only.
create or replace function fn_actualizar_limite_credito_cliente(p_id_cliente text, p_limite_credito numeric,
                                                                p_id_negocio text default null)
returns void
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := coalesce(nullif(btrim(coalesce(p_id_negocio, '')), ''),
                             nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_negocio', ''));
begin
  if v_negocio is null or not korvel_private.puede_negocio(v_negocio) then
    raise exception 'Solo el negocio fija el límite de crédito que da a sus clientes' using errcode = '42501';
  end if;
  update clientes_negocio set limite_credito = korvel_private.monto_valido(p_limite_credito, 'El límite de crédito')
   where id_cliente = p_id_cliente and id_negocio = v_negocio;
  if not found then
    raise exception 'El cliente % no existe', p_id_cliente using errcode = 'P0001';
  end if;
end
$$;
revoke all on function fn_actualizar_limite_credito_cliente(text, numeric, text) from public;
grant execute on function fn_actualizar_limite_credito_cliente(text, numeric, text) to authenticated, service_role;

-- A sale goes to credit within the limit its own business gave the customer.
create or replace function fn_mandar_venta_a_credito(
  p_id_venta text,
  p_id_corte text default null,
  p_id_cliente text default null,
  p_nombre_cliente text default null,
  p_telefono_cliente text default null
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_venta ventas;
  v_cliente text;
  v_limite numeric;
  v_nombre text;
  v_abierto numeric;
  v_pendiente numeric;
begin
  select * into v_venta from ventas where id_venta = p_id_venta for update;
  if not found or not korvel_private.puede_negocio(v_venta.id_negocio) then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  if v_venta.estado_venta = 'cancelada' then
    raise exception 'La venta % fue cancelada; no puede ir a crédito', p_id_venta using errcode = 'P0001';
  end if;
  if v_venta.metodo_pago = 'credito' then
    return to_jsonb(v_venta);
  end if;
  v_cliente := coalesce(nullif(btrim(p_id_cliente), ''), v_venta.id_cliente);
  if v_cliente is not null then
    -- Her row stays locked to the end, so two terminals check her limit one after the other.
    select nombre_completo into v_nombre from clientes where id = v_cliente for update;
    select limite_credito into v_limite from clientes_negocio
     where id_cliente = v_cliente and id_negocio = v_venta.id_negocio;
    if coalesce(v_limite, 0) > 0 then
      select coalesce(sum(total - monto_pagado), 0) into v_abierto from ventas
       where id_cliente = v_cliente and id_negocio = v_venta.id_negocio and metodo_pago = 'credito'
         and estado_venta is distinct from 'cancelada' and total - monto_pagado > 0.01;
      v_pendiente := greatest(v_venta.total - v_venta.monto_pagado, 0);
      if v_abierto + v_pendiente > v_limite then
        raise exception 'El crédito de % no alcanza: debe $% de un límite de $% y este pedido suma $%.',
          coalesce(nullif(btrim(p_nombre_cliente), ''), v_nombre, 'el cliente'), round(v_abierto, 2),
          round(v_limite, 2), round(v_pendiente, 2) using errcode = 'P0001';
      end if;
    end if;
  end if;
  update ventas
     set metodo_pago = 'credito',
         id_cliente = coalesce(v_cliente, id_cliente),
         id_corte = coalesce(nullif(p_id_corte, ''), id_corte),
         nombre_cliente_mostrador = coalesce(nullif(btrim(p_nombre_cliente), ''), nombre_cliente_mostrador),
         telefono_cliente = coalesce(nullif(btrim(p_telefono_cliente), ''), telefono_cliente)
   where id_venta = p_id_venta
  returning * into v_venta;
  return to_jsonb(v_venta);
end
$$;
